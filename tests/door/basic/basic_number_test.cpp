// The BASIC number forms: reading each input's form, the conversions into
// the session's types, and the written forms.
#include "door/basic/basic_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace fenq {
namespace {

// The text is a string_view so that a case can hold NUL bytes; its length is then given
// explicitly.
struct ReadCase {
  const char* intent;
  std::string_view text;
  double value;
};

// Called without a form, LeadingNumber gives what the DropFile form gives: leading blanks and
// tabs, a sign, a fraction and an exponent are taken, and text with no number at its start reads
// as 0.
TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
  // The "12\0" "3" literal is split because \03 in one piece would be a single octal escape.
  const ReadCase cases[] = {
      {"plain digits", "2400", 2400},
      {"leading blanks, as a host pads a field", "   45", 45},
      {"a sign", "-1", -1},
      {"a plus sign", "+7", 7},
      {"a fraction without a leading zero", ".5", 0.5},
      {"digits then text", "2400 BAUD,N,8,1", 2400},
      {"text of a telnet host reads as 0", "Telne", 0},
      {"the Local marker reads as 0", "Local", 0},
      {"empty", "", 0},
      {"a lone sign", "-", 0},
      {"a lone point", ".", 0},
      {"exponent as the door writes it", "1.234568E+07", 12345680},
      {"the older double exponent letter", "2D3", 2000},
      {"an exponent without digits is no exponent", "12E", 12},
      {"a negative exponent", "25e-1", 2.5},
      {"NUL bytes are no digits", std::string_view("\0\0", 2), 0},
      {"digits stop at a NUL",
       std::string_view("12\0"
                        "3",
                        4),
       12},
      {"a tab before the digits", "\t8", 8},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.intent;
}

// Out-of-range text is held at the largest double or falls to 0, so callers get no infinity.
TEST(LeadingNumber, IsFiniteForNumbersOutOfEveryRange) {
  EXPECT_EQ(LeadingNumber("1e400"), DBL_MAX);
  EXPECT_EQ(LeadingNumber("-1e400"), -DBL_MAX);
  EXPECT_EQ(LeadingNumber("1e-400"), 0);
  EXPECT_EQ(LeadingNumber("4e-324"), std::numeric_limits<double>::denorm_min());  // small, yet a double
  // Zero digits stay zero however large the exponent; holding on the exponent alone would give
  // DBL_MAX here.
  EXPECT_EQ(LeadingNumber("0.0000e99999999999999999999"), 0);
  EXPECT_EQ(LeadingNumber(std::string(5000, '9')), DBL_MAX);
  EXPECT_EQ(LeadingNumber("." + std::string(5000, '0') + "1"), 0);
  // The exponent has 26 digits, more than a 64-bit integer holds, so reading it must not wrap
  // around.
  EXPECT_EQ(LeadingNumber("1e99999999999999999999999999"), DBL_MAX);
}

// Values beyond the target type stop at its nearest end, and NaN, which has no nearest end,
// becomes 0.
TEST(NumberConversions, RoundToTheNearestAndHoldAtTheEnds) {
  EXPECT_EQ(ToInt16(2.5), 2);  // a half goes to the even neighbour
  EXPECT_EQ(ToInt16(3.5), 4);
  EXPECT_EQ(ToInt16(-2.6), -3);
  EXPECT_EQ(ToInt16(40000), 32767);
  EXPECT_EQ(ToInt16(-40000), -32768);
  EXPECT_EQ(ToInt16(DBL_MAX), 32767);
  EXPECT_EQ(ToInt16(std::nan("")), 0);
  // Just above the largest 32-bit value, yet it rounds down to it.
  EXPECT_EQ(ToInt32(2147483647.4), 2147483647);
  EXPECT_EQ(ToInt32(1e300), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ToInt32(-1e300), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ToSingle(1e300), FLT_MAX);
  EXPECT_EQ(ToSingle(-1e300), -FLT_MAX);
  EXPECT_EQ(ToSingle(std::nan("")), 0);
  // Minutes are held within a million either way, far inside the range of a 32-bit integer.
  EXPECT_EQ(HeldMinutes(1e30), 1000000);
  EXPECT_EQ(HeldMinutes(-1e30), -1000000);
  EXPECT_EQ(HeldMinutes(45), 45);
  EXPECT_EQ(HeldMinutes(std::nan("")), 0);
}

// The position counts from 0, so 3 is the character after COM. A position past the end gives 0,
// the same as a character that is not a digit.
TEST(DigitAt, TakesOnePortDigit) {
  EXPECT_EQ(DigitAt("COM2:", 3), 2);
  EXPECT_EQ(DigitAt("COM :", 3), 0);
  EXPECT_EQ(DigitAt("COM", 3), 0);
  EXPECT_EQ(DigitAt("COMX", 3), 0);
}

// A positive number or zero has a blank where the minus sign would stand, and one blank follows
// every number. A fraction below 1 is written without its leading zero.
TEST(TextFileNumbers, UseTheSignPositionAndATrailingBlank) {
  EXPECT_EQ(TextFileInteger(1440), " 1440 ");
  EXPECT_EQ(TextFileInteger(-3), "-3 ");
  EXPECT_EQ(TextFileInteger(0), " 0 ");
  EXPECT_EQ(TextFileInteger(2147483647), " 2147483647 ");
  EXPECT_EQ(TextFileInteger(-32768), "-32768 ");
  EXPECT_EQ(TextFileNumber(1440.0f), " 1440 ");
  // Negative zero must not show a minus sign.
  EXPECT_EQ(TextFileNumber(-0.0f), " 0 ");
  EXPECT_EQ(TextFileNumber(0.5f), " .5 ");
  EXPECT_EQ(TextFileNumber(-0.25f), "-.25 ");
  EXPECT_EQ(TextFileNumber(2700.0f), " 2700 ");
  EXPECT_EQ(TextFileNumber(128.5), " 128.5 ");
}

// The argument's type sets the precision: 7 digits for a float, 16 for a double. A whole number
// that needs more digits changes to the exponent form.
TEST(TextFileNumbers, KeepSevenOrSixteenSignificantDigits) {
  EXPECT_EQ(TextFileNumber(1234567.0f), " 1234567 ");
  // Eight digits are one too many for a float, so 1.2345678 is rounded to 1.234568; the same value
  // as a double is written in full below.
  EXPECT_EQ(TextFileNumber(12345678.0f), " 1.234568E+07 ");
  EXPECT_EQ(TextFileNumber(0.1f), " .1 ");  // the single's nearest value, cut to 7 digits
  EXPECT_EQ(TextFileNumber(1.0f / 3.0f), " .3333333 ");
  EXPECT_EQ(TextFileNumber(12345678.0), " 12345678 ");
  // The sum is really 0.30000000000000004; rounding to 16 digits drops the final 4.
  EXPECT_EQ(TextFileNumber(0.1 + 0.2), " .3 ");
  EXPECT_EQ(TextFileNumber(1e17), " 1E+17 ");
  EXPECT_EQ(TextFileNumber(std::numeric_limits<float>::infinity()), TextFileNumber(FLT_MAX));
}

// One text with the value expected from each of the three forms; 0 means that the form finds no
// number at the start.
struct FormCase {
  std::string_view text;
  double dropFile, option, digits;
};

// One reader for the three inputs: what each form takes of the same text.
TEST(LeadingNumber, EachFormTakesWhatItsInputWrites) {
  // For example, &H2F8 as an option is 2*256 + 15*16 + 8 = 760, while the other two forms stop at
  // the & and give 0.
  const FormCase cases[] = {
      {"19200", 19200, 19200, 19200},
      {"  42", 42, 42, 0},  // blanks only before a drop file's item or an option's value
      {"\t5", 5, 0, 0},     // a tab only in a drop file
      {"-7", -7, -7, 0},    // no sign before the LOCKED: digits
      {"+3", 3, 3, 0},
      {"2.5", 2.5, 2, 2.5},  // an option's value is whole
      {"1E3", 1000, 1, 1},   // the exponent only in a drop file
      {"1D2", 100, 1, 1},
      {"&H2F8", 0, 760, 0},  // hexadecimal only in an option
      {"&hff", 0, 255, 0},
      {" &H3F8", 0, 1016, 0},
      {"&H", 0, 0, 0},
      {"", 0, 0, 0},
      {"COM1", 0, 0, 0},
  };
  for (const FormCase& c : cases) {
    EXPECT_EQ(LeadingNumber(c.text, NumberForm::DropFile), c.dropFile) << c.text;
    EXPECT_EQ(LeadingNumber(c.text, NumberForm::Option), c.option) << c.text;
    EXPECT_EQ(LeadingNumber(c.text, NumberForm::Digits), c.digits) << c.text;
  }
  // 400 hexadecimal digits make 1600 bits, beyond the range of a double, so this form is held at
  // the largest value too.
  EXPECT_EQ(LeadingNumber("&H" + std::string(400, 'F'), NumberForm::Option), std::numeric_limits<double>::max());
}

// FormatNumber keeps the sign position and the digit limits of TextFileNumber but adds no trailing
// blank.
TEST(FormatNumber, Singles) {
  struct Case {
    float value;
    const char* text;
  } const cases[] = {
      {25, " 25"},
      {0, " 0"},
      {-0.0f, " 0"},
      {-3, "-3"},
      {2.5f, " 2.5"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {0.1f, " .1"},
      {1440, " 1440"},
      {1234567, " 1234567"},
      {12345678, " 1.234568E+07"},  // beyond the 7 digits of a single
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

TEST(FormatNumber, Doubles) {
  EXPECT_EQ(FormatNumber(5000.0), " 5000");
  // Ten digits would force a float into the exponent form; a double still writes them out.
  EXPECT_EQ(FormatNumber(3000000000.0), " 3000000000");
  EXPECT_EQ(FormatNumber(-1.25), "-1.25");
  EXPECT_EQ(FormatNumber(0.0), " 0");
}

TEST(FormatNumber, Integers) {
  EXPECT_EQ(FormatNumber(std::int16_t{12}), " 12");
  // The lowest 16-bit value has no positive counterpart in its own type, so its digits can't come
  // from negating it there.
  EXPECT_EQ(FormatNumber(std::int16_t{-32768}), "-32768");
  EXPECT_EQ(FormatNumber(std::int32_t{2147483647}), " 2147483647");
  EXPECT_EQ(FormatNumber(0), " 0");
}

}  // namespace
}  // namespace fenq
