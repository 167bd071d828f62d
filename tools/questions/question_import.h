#pragma once
// Questions as trivia sources and spreadsheets give them, made into records
// of the question file: texts to code page 437, the right answer put in a
// random place, and everything refused that the record cannot hold.
#include <cstdint>
#include <string>
#include <vector>

#include "game/question_record.h"

namespace fenq {

// One question as read from a source, its texts in UTF-8.
struct ImportItem {
  std::string where;  // "item 3" of a JSON list, "row 2" of a CSV file
  int line = 0;       // the line it starts on
  std::string question;
  std::string correct;
  std::vector<std::string> wrong;
  std::string category;
  bool trueFalse = false;  // True and False stay in that order
};

struct ImportProblem {
  int line = 0;
  std::string where;  // "" for the file as a whole
  std::string text;
  bool warning = false;
};

// A character the code page lacks, what stands in for it, how often and
// where first.
struct StandInUse {
  char32_t from = 0;
  std::string to;
  int count = 0;
  std::string firstWhere;
};

struct ImportOptions {
  bool categoryAsEpisode = false;
  std::uint32_t seed = 0;
  // Keep every "@" of the source, so its colour codes and macros work on
  // the door (each still warned about); by default each "@" is replaced and
  // the text shows as its source wrote it.
  bool keepCodes = false;
};

// What stands in for an "@" of an outside text. The door prints no "@" of
// a text it is given: "@X.." is a colour code, "@NAME@" a macro (an unknown
// one prints nothing, and swallows the text between two "@"), "@@" nothing,
// and a lone "@" is dropped together with the character after it.
inline constexpr const char* kAtStandIn = "(at)";

struct ImportResult {
  std::vector<QuestionRecord> records;
  std::vector<ImportProblem> problems;
  std::vector<StandInUse> standIns;  // in the order first met
  int refused = 0;                   // items with an error, left out of records
};

ImportResult BuildRecords(const std::vector<ImportItem>& items, const ImportOptions& options);

// "FILE:LINE: item 3: text", as every other message of the tool.
std::string DescribeImportProblem(const std::string& file, const ImportProblem& p);
// "U+2019 ’ replaced by ' (4 times, first in item 2)".
std::string DescribeStandIn(const StandInUse& use);

}  // namespace fenq
