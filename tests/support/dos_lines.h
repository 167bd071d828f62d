#pragma once
// A drop file's text as a BBS on DOS writes it: every line ended by CR LF.
#include <initializer_list>
#include <string>
#include <string_view>

namespace fenq::test {

inline std::string DosLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace fenq::test
