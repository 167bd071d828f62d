/*
 * Works on a copy, so the caller's bytes stay as they were.
 */
#include "platform/text/ascii_case.h"

namespace fenq {

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace fenq
