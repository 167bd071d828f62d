#pragma once
// What makes a question record sound, shared by the compiler of the source
// and the check of a finished file.
#include <string>
#include <vector>

#include "game/question_record.h"

namespace fenq {

// The question screen shows this much of the episode title.
inline constexpr int kEpisodeShown = 60;

struct RecordProblem {
  std::string field;
  std::string text;
  bool warning = false;
};

std::vector<RecordProblem> CheckRecord(const QuestionRecord& q);

}  // namespace fenq
