#pragma once
// The readable source of a question file: one block of "Key: value" lines
// per question, blocks parted by blank lines (README.md gives the format).
#include <string>
#include <string_view>
#include <vector>

#include "game/question_record.h"

namespace fenq {

struct SourceProblem {
  int record = 0;  // 1-based; 0 when the problem is not inside a record
  int line = 0;    // 1-based line of the source
  std::string field;
  std::string text;
  bool warning = false;  // warnings do not stop a compile
};

struct ParsedSource {
  std::vector<QuestionRecord> records;
  std::vector<SourceProblem> problems;
  bool ok() const;
};

ParsedSource ParseQuestionSource(std::string_view text);

// The source that compiles back to exactly these records.
std::string FormatQuestionSource(const std::vector<QuestionRecord>& records);

std::string DescribeProblem(const std::string& file, const SourceProblem& p);

}  // namespace fenq
