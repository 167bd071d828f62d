/*
 * Judges one record field by field and returns the findings without changing it. The source
 * parser, the file check and the importer all call CheckRecord, so a rule changed here changes for
 * all three. A finding without the warning mark is an error and keeps the record from being
 * compiled or imported.
 */
#include "tools/questions/question_rules.h"

namespace fenq {

namespace {

// Blanks at the end are padding and do not count: "ab   " has length 2, and a field of nothing but
// blanks has 0.
std::size_t StoredLength(std::string_view field) {
  std::size_t end = field.find_last_not_of(' ');
  return end == std::string_view::npos ? 0 : end + 1;
}

}  // namespace

std::vector<RecordProblem> CheckRecord(const QuestionRecord& q) {
  std::vector<RecordProblem> out;
  int correct = q.CorrectAnswer;
  // The range is tested first because the number then selects an answer.
  if (correct < 1 || correct > QuestionRecord::kAnswerCount) {
    out.push_back({"CorrectAnswer", "is " + std::to_string(correct) + ", not a number from 1 to 5"});
  } else if (IsBlankAnswer(q.Answer(correct))) {
    out.push_back({"CorrectAnswer", "is " + std::to_string(correct) + " but Answer" + std::to_string(correct) +
                                        " is blank: the right answer is never shown"});
  }
  std::size_t episode = StoredLength(q.Episode);
  if (!IsGeneralKnowledge(q) && episode > static_cast<std::size_t>(kEpisodeShown)) {
    out.push_back({"Episode", "is " + std::to_string(episode) +
                                  " characters; the question screen shows only the first " +
                                  std::to_string(kEpisodeShown)});
  }
  // A blank correct answer is already an error above, so it gets no second report. Answers 3 to 5
  // may be blank.
  for (int n = 1; n <= 2; ++n)
    if (IsBlankAnswer(q.Answer(n)) && n != correct)
      out.push_back({"Answer" + std::to_string(n), "is blank but is always offered", true});

  auto warnAt = [&](std::string_view field, const std::string& name) {
    if (field.find('@') != std::string_view::npos)
      out.push_back({name, "holds \"@\", which the door reads as a colour code or macro", true});
  };
  warnAt(q.Episode, "Episode");
  warnAt(q.QuestionText, "QuestionText");
  for (int n = 1; n <= QuestionRecord::kAnswerCount; ++n) warnAt(q.Answer(n), "Answer" + std::to_string(n));
  return out;
}

}  // namespace fenq
