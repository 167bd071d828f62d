#pragma once
// Letter case as the DOS programs the door stands in for knew it: a to z
// only. Code page 437's accented letters and the locale are left alone, so
// a name, an option word or a key reads the same on every machine.
#include <string>
#include <string_view>

namespace fenq {

// text with a to z made A to Z.
std::string AsciiUpper(std::string_view text);

}  // namespace fenq
