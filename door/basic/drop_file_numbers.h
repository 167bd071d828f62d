#pragma once
// Numbers in the drop files: reading the decimal number at the start of a
// text, turning it into the session's types without ever leaving their range,
// and the forms the rewritten text files use.
#include <cstdint>
#include <string>
#include <string_view>

namespace fenq {

// The decimal number at the start of text, after leading blanks: an optional
// sign, digits with an optional point, an optional exponent (E or D, as the
// PC's BASIC wrote them). No digits gives 0. Always finite: a number too large
// for a double reads as the largest one of its sign, one too small as 0.
double LeadingNumber(std::string_view text);

// The number of one character of text (index from 0), as a port digit is
// read: "COM2:" at 3 gives 2; a character that is no digit, or a text too
// short to have one there, gives 0.
float DigitAt(std::string_view text, std::size_t index);

// Conversions of a read number into a session field. Integers are rounded to
// the nearest (a half to the even neighbour) and held at the ends of their
// range; singles are held within the float range.
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);
float ToSingle(double value);
// Minutes granted by a drop file, held within a million either way: far past
// any real grant, and small enough that every later use of them as seconds
// or as an integer stays in range.
float HeldMinutes(double minutes);

// A number line of a rewritten text file, without its line end: the sign
// position, the digits, one trailing blank (" 1440 ", "-3 ", " .5 ").
std::string TextFileNumber(float value);
std::string TextFileNumber(double value);
std::string TextFileInteger(long long value);

}  // namespace fenq
