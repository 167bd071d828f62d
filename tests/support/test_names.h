#pragma once
// Readable names for the cases of a parameterised test, so ctest and
// --gtest_filter show what each case is about instead of its bytes.
#include <cctype>
#include <string>
#include <string_view>

namespace fenq::test {

// A case's one-line intent as a test name: its words in CamelCase, letters
// and digits only ("a lone @ as the last character" gives
// "ALoneAsTheLastCharacter").
inline std::string NameFromIntent(std::string_view intent) {
  std::string out;
  bool wordStart = true;
  for (char ch : intent) {
    auto c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c)) {
      wordStart = true;
      continue;
    }
    out.push_back(wordStart ? static_cast<char>(std::toupper(c)) : ch);
    wordStart = false;
  }
  return out.empty() ? "Case" : out;
}

}  // namespace fenq::test
