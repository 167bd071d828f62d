/*
 * Turns CSV text into question items in two passes. ParseCsv first splits the whole text into rows
 * of raw fields and stops at the first misplaced quote; ReadTriviaCsv then drops blank rows and a
 * heading and maps the remaining fields by position. A syntax fault therefore yields no items at
 * all, while a row with too few fields costs only itself.
 */
#include "tools/questions/trivia_csv.h"

#include <algorithm>
#include <cctype>

#include "game/question_record.h"

namespace fenq {

bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, ImportProblem& problem) {
  rows.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a spreadsheet's byte order mark
  int line = 1;
  std::size_t i = 0;
  // Faults found here carry a line but no item name, since rows are not yet matched to questions.
  auto fail = [&](int at, const std::string& why) {
    problem = {at, "", why, false};
    return false;
  };
  while (i < text.size()) {
    CsvRow row;
    row.line = line;
    for (;;) {
      std::string field;
      if (i < text.size() && text[i] == '"') {
        // Kept because line moves on with each line break inside the quotes; an unclosed field is
        // reported where it opened, not at the end of the text.
        int opened = line;
        ++i;
        for (;;) {
          if (i >= text.size()) return fail(opened, "a quoted field that starts here is never closed");
          char c = text[i++];
          if (c == '"') {
            if (i < text.size() && text[i] == '"') {
              field.push_back('"');
              ++i;
              continue;
            }
            break;
          }
          if (c == '\n') ++line;
          field.push_back(c);
        }
        if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
          return fail(line, "text after the closing quote of a field (a quote inside a field is written \"\")");
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
          if (text[i] == '"')
            return fail(line, "a quote inside a field that is not quoted (quote the whole field and double the quote)");
          field.push_back(text[i++]);
        }
      }
      // Pushed even when empty, so each row has at least one field, which IsHeading's front()
      // relies on. "a," gives two fields, an empty line gives one.
      row.fields.push_back(field);
      if (i < text.size() && text[i] == ',') {
        ++i;
        continue;
      }
      break;  // the end of the row or of the text
    }
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
    ++line;
    rows.push_back(std::move(row));
  }
  return true;
}

namespace {

bool AllBlank(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return TrimBlanks(f).empty(); });
}

bool IsHeading(const CsvRow& row) {
  std::string first = TrimBlanks(row.fields.front());
  for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return first == "question";
}

}  // namespace

bool ReadTriviaCsv(std::string_view text, bool categoryColumn, std::vector<ImportItem>& items,
                   std::vector<ImportProblem>& problems) {
  std::vector<CsvRow> rows;
  ImportProblem problem;
  if (!ParseCsv(text, rows, problem)) {
    problems.push_back(problem);
    return false;
  }
  int number = 0;
  bool first = true;
  for (const CsvRow& row : rows) {
    if (AllBlank(row.fields)) continue;
    // Only the first row that is not blank can be a heading; a later question reading "question"
    // is kept.
    if (first && IsHeading(row)) {
      first = false;
      continue;
    }
    first = false;
    ImportItem item;
    item.where = "row " + std::to_string(++number);
    item.line = row.line;
    std::vector<std::string> fields = row.fields;
    // The category must come off before the empty cells are trimmed, as it stands behind them:
    // "Q,A,W,,Art" gives category Art and one wrong answer. A row of two fields keeps both as
    // question and answer.
    if (categoryColumn && fields.size() > 2) {
      item.category = fields.back();
      fields.pop_back();
    }
    // Cells left empty in a table with room for more wrong answers are no answers.
    while (fields.size() > 2 && TrimBlanks(fields.back()).empty()) fields.pop_back();
    if (fields.size() < 2) {
      problems.push_back({row.line, item.where, "has no correct answer (question, correct answer, wrong answers...)"});
      continue;
    }
    item.question = fields[0];
    item.correct = fields[1];
    for (std::size_t k = 2; k < fields.size(); ++k)
      if (!TrimBlanks(fields[k]).empty()) item.wrong.push_back(fields[k]);
    items.push_back(item);
  }
  return true;
}

}  // namespace fenq
