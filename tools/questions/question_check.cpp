/*
 * Cuts a question file into fixed-size records and gathers what is wrong with its length and with
 * the records. CheckQuestionFile first does the arithmetic on the length, then runs CheckRecord
 * over what SplitRecords returns, numbering from 1. A problem is an error unless marked as a
 * warning, and ok() looks for errors only.
 */
#include "tools/questions/question_check.h"

#include <algorithm>

#include "tools/questions/question_rules.h"

namespace fenq {

bool FileCheck::ok() const {
  return std::none_of(problems.begin(), problems.end(), [](const SourceProblem& p) { return !p.warning; });
}

std::vector<QuestionRecord> SplitRecords(std::string_view bytes) {
  std::vector<QuestionRecord> out;
  for (std::size_t at = 0; at + QuestionRecord::kSize <= bytes.size(); at += QuestionRecord::kSize)
    out.push_back(QuestionRecord::FromBytes(bytes.substr(at, QuestionRecord::kSize)));
  return out;
}

FileCheck CheckQuestionFile(std::string_view bytes) {
  FileCheck check;
  check.wholeRecords = static_cast<long long>(bytes.size() / QuestionRecord::kSize);
  check.strayBytes = static_cast<long long>(bytes.size() % QuestionRecord::kSize);
  // The two size tests are independent: a file shorter than one record has no whole record and
  // also stray bytes, so it gets both errors, while an empty file gets just the first.
  if (check.wholeRecords == 0)
    check.problems.push_back({0, 0, "", "holds no whole record: the game has no question to offer"});
  if (check.strayBytes > 0)
    check.problems.push_back({0, 0, "",
                              "ends in a partial record of " + std::to_string(check.strayBytes) +
                                  " bytes after record " + std::to_string(check.wholeRecords) +
                                  " (the game never draws it)"});
  long long number = 0;
  for (const QuestionRecord& q : SplitRecords(bytes)) {
    ++number;
    for (const RecordProblem& p : CheckRecord(q))
      check.problems.push_back({static_cast<int>(number), 0, p.field, p.text, p.warning});
  }
  return check;
}

}  // namespace fenq
