#pragma once
// Numbers in the forms of the PC's BASIC, as the door reads them from its
// inputs and writes them for the caller and into the drop files: the one
// module of them.
//
// Written, a number has a blank where a minus sign would stand for a value
// that is not negative, then the digits, and no decimal point for a whole
// number (" 25", "-3", " 2.5", " .5"). Singles keep 7 significant digits,
// doubles 16; beyond that the exponent form " 1.234568E+07" is used.
// Text-file writers add a trailing blank.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace fenq {

// --- reading ---------------------------------------------------------------

// The forms a number comes in, each as the input that carries it writes it.
enum class NumberForm {
  // A drop file's item: blanks and tabs first, an optional sign, digits with
  // an optional point, an optional exponent (E or D, as the PC's BASIC
  // wrote them).
  DropFile,
  // An option's value (IRQ=4, ADDR=&H2F8): blanks first, then "&H" and
  // hexadecimal digits, or an optional sign and decimal digits.
  Option,
  // The LOCKED: speed: digits with an optional point, nothing before them.
  Digits,
};

// The number at the start of text in form: no digits give 0. Always
// finite: a number too large for a double reads as the largest one of its
// sign, one too small as 0.
double LeadingNumber(std::string_view text, NumberForm form = NumberForm::DropFile);

// The number of one character of text (index from 0), as a port digit is
// read: "COM2:" at 3 gives 2; a character that is no digit, or a text too
// short to have one there, gives 0.
int DigitAt(std::string_view text, std::size_t index);

// --- conversions -----------------------------------------------------------

// A read number into a session field. Integers are rounded to the nearest
// (a half to the even neighbour) and held at the ends of their range;
// singles are held within the float range.
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);
float ToSingle(double value);
// Minutes granted by a drop file, held within a million either way: far past
// any real grant, and small enough that every later use of them as seconds
// or as an integer stays in range.
float HeldMinutes(double minutes);

// --- writing ---------------------------------------------------------------

std::string FormatNumber(float value);
std::string FormatNumber(double value);
std::string FormatInteger(long long value);

// 16- and 32-bit counters of the drop files print all their digits.
template <std::integral T>
std::string FormatNumber(T value) {
  return FormatInteger(static_cast<long long>(value));
}

// A number line of a rewritten text file, without its line end: the sign
// position, the digits, one trailing blank (" 1440 ", "-3 ", " .5 ").
std::string TextFileNumber(float value);
std::string TextFileNumber(double value);
std::string TextFileInteger(long long value);

}  // namespace fenq
