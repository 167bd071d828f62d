#pragma once
// The check of a finished question file FTRV1.DAT.
#include <string>
#include <string_view>
#include <vector>

#include "tools/questions/question_source.h"

namespace fenq {

struct FileCheck {
  long long wholeRecords = 0;
  long long strayBytes = 0;             // a partial record after the last whole one
  std::vector<SourceProblem> problems;  // line is 0: a file has no lines
  bool ok() const;
};

FileCheck CheckQuestionFile(std::string_view bytes);

// The whole records of a file, in order.
std::vector<QuestionRecord> SplitRecords(std::string_view bytes);

}  // namespace fenq
