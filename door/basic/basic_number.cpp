#include "door/basic/basic_number.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/whole_number.h"

namespace fenq {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An exponent this large already puts any number out of every range; holding
// it here keeps the arithmetic on it from overflowing on a line of digits.
constexpr long long kExponentCap = 100000000;

// The digits after "&H": as many as there are, in a double, which holds
// every address and IRQ exactly.
double HexadecimalNumber(std::string_view digits) {
  double value = 0;
  for (char c : digits) {
    int digit;
    if (IsDigit(c))
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      break;
    value = std::min(value * 16 + digit, std::numeric_limits<double>::max());
  }
  return value;
}

std::string FormatSignificant(double value, int digits) {
  if (value == 0 || std::isnan(value)) return " 0";  // also -0, which has no sign of its own
  std::string out = value < 0 ? "-" : " ";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*G", digits, std::fabs(value));
  std::string text = buf;
  // A fraction shows no zero before its point: .5, not 0.5.
  if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
  return out + text;
}

}  // namespace

double LeadingNumber(std::string_view text, NumberForm form) {
  std::size_t i = 0;
  if (form != NumberForm::Digits)
    while (i < text.size() && (text[i] == ' ' || (text[i] == '\t' && form == NumberForm::DropFile))) ++i;
  if (form == NumberForm::Option && (text.substr(i, 2) == "&H" || text.substr(i, 2) == "&h"))
    return HexadecimalNumber(text.substr(i + 2));
  bool negative = false;
  if (form != NumberForm::Digits && i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';

  // The number is read from "digits[.digits][e[-]digits]", without a sign:
  // build that, and keep enough to tell an overflow from an underflow.
  std::string number;
  std::size_t intDigits = 0, fracLeadingZeros = 0;
  bool nonzero = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (nonzero || text[i] != '0') {
      nonzero = true;
      ++intDigits;
    }
    number += text[i];
  }
  bool sawDigit = !number.empty();
  if (form != NumberForm::Option && i < text.size() && text[i] == '.') {
    number += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      if (!nonzero && text[i] == '0') ++fracLeadingZeros;
      if (text[i] != '0') nonzero = true;
      number += text[i];
      sawDigit = true;
    }
  }
  if (!sawDigit || !nonzero) return 0;

  long long exponent = 0;
  if (form == NumberForm::DropFile && i < text.size() &&
      (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) expNegative = text[j++] == '-';
    if (j < text.size() && IsDigit(text[j])) {
      for (; j < text.size() && IsDigit(text[j]); ++j)
        if (exponent < kExponentCap) exponent = exponent * 10 + (text[j] - '0');
      if (expNegative) exponent = -exponent;
      number += 'e';
      number += std::to_string(exponent);
    }
  }

  // strtod in the C locale (its decimal point is '.' whatever the sysop's
  // locale says), not from_chars: the C++ runtime's from_chars for doubles
  // sets the rounding mode through the maths library, which the door would
  // then load at every start for it alone. Both round to the nearest double.
  static const locale_t kC = newlocale(LC_ALL_MASK, "C", nullptr);
  if (!kC) return 0;
  errno = 0;
  double value = strtod_l(number.c_str(), nullptr, kC);
  // A number too large or too small for a double (a result that is not
  // merely subnormal): the decimal position of the first significant digit
  // says which way.
  if (errno == ERANGE && (value == 0 || std::isinf(value))) {
    long long magnitude = intDigits > 0 ? static_cast<long long>(intDigits) - 1 + exponent
                                        : -static_cast<long long>(fracLeadingZeros) - 1 + exponent;
    value = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
  }
  return negative ? -value : value;
}

int DigitAt(std::string_view text, std::size_t index) {
  if (index >= text.size() || !IsDigit(text[index])) return 0;
  return text[index] - '0';
}

namespace {

template <typename Int>
Int RoundInto(double value) {
  if (std::isnan(value)) return 0;
  double r = RoundHalfEven(value);  // the default rounding: a half goes to the even neighbour
  if (r <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (r >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(r);
}

}  // namespace

std::int16_t ToInt16(double value) { return RoundInto<std::int16_t>(value); }
std::int32_t ToInt32(double value) { return RoundInto<std::int32_t>(value); }

float ToSingle(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = std::numeric_limits<float>::max();
  if (value > kMax) return std::numeric_limits<float>::max();
  if (value < -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

float HeldMinutes(double minutes) {
  constexpr double kLimit = 1000000;
  if (std::isnan(minutes)) return 0;
  return static_cast<float>(minutes > kLimit ? kLimit : minutes < -kLimit ? -kLimit : minutes);
}

std::string TextFileNumber(float value) {
  if (std::isinf(value)) value = value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
  return FormatNumber(value) + " ";
}

std::string TextFileNumber(double value) {
  if (std::isinf(value)) value = value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
  return FormatNumber(value) + " ";
}

std::string TextFileInteger(long long value) { return FormatInteger(value) + " "; }

std::string FormatNumber(float value) { return FormatSignificant(value, 7); }
std::string FormatNumber(double value) { return FormatSignificant(value, 16); }

std::string FormatInteger(long long value) { return (value < 0 ? "" : " ") + std::to_string(value); }

}  // namespace fenq
