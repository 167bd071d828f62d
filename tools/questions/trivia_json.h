#pragma once
// The Open Trivia DB form of questions: {"response_code": 0, "results":
// [{"category", "type", "difficulty", "question", "correct_answer",
// "incorrect_answers"}, ...]}, texts with HTML character references.
#include <string_view>
#include <vector>

#include "tools/questions/question_import.h"

namespace fenq {

// The items of the document, their texts decoded. A fault in the JSON
// itself, or a document without a list of questions, is one problem (with
// the item it fell in) and false; a fault of one item is a problem of that
// item, which is left out.
bool ReadTriviaJson(std::string_view text, std::vector<ImportItem>& items, std::vector<ImportProblem>& problems);

}  // namespace fenq
