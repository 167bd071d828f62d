#pragma once
// Questions from a spreadsheet: CSV as RFC 4180 has it (fields parted by
// commas, a field in double quotes may hold commas, line breaks and doubled
// quotes; rows end in CR LF or LF). One row per question: the question, the
// correct answer, the wrong answers, and with the category column the
// category last. A first row that starts with "question" is a heading.
#include <string>
#include <string_view>
#include <vector>

#include "tools/questions/question_import.h"

namespace fenq {

struct CsvRow {
  int line = 0;  // the line the row starts on
  std::vector<std::string> fields;
};

// The rows; false with a problem (and its line) for a quote out of place or
// a quoted field never closed.
bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, ImportProblem& problem);

// False when the file as a whole cannot be read as CSV.
bool ReadTriviaCsv(std::string_view text, bool categoryColumn, std::vector<ImportItem>& items,
                   std::vector<ImportProblem>& problems);

}  // namespace fenq
