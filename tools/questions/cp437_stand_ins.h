#pragma once
// UTF-8 text from outside (a trivia site, a spreadsheet) to code page 437:
// every character the code page has becomes its byte, every other one a
// stand-in (a curly quote a straight one, a dash "-", a letter the code page
// lacks its plain letter, anything else "?"), and each replacement is told.
#include <string>
#include <string_view>
#include <vector>

namespace fenq {

struct StandIn {
  char32_t from;   // the character replaced
  std::string to;  // what took its place, in code page 437 ("" when dropped)
};

struct Cp437Conversion {
  std::string bytes;
  std::vector<StandIn> replaced;  // in the order met, each time
  bool validUtf8 = true;          // false: a malformed byte became "?"
};

Cp437Conversion ConvertToCp437(std::string_view utf8);

// "U+2019 ’" or "U+0009 (a tab)": a character as a message names it.
std::string DescribeCharacter(char32_t cp);

}  // namespace fenq
