#pragma once
// Numbers as the caller sees them and as the door writes them into text
// files: a blank where a minus sign would stand for a value that is not
// negative, then the digits, and no decimal point for a whole number
// (" 25", "-3", " 2.5", " .5"). Singles keep 7 significant digits, doubles 16;
// beyond that the exponent form " 1.234568E+07" is used.
// Text-file writers add their own trailing blank.
#include <concepts>
#include <string>

namespace fenq {

std::string FormatNumber(float value);
std::string FormatNumber(double value);
std::string FormatInteger(long long value);

// 16- and 32-bit counters of the drop files print all their digits.
template <std::integral T>
std::string FormatNumber(T value) {
  return FormatInteger(static_cast<long long>(value));
}

}  // namespace fenq
