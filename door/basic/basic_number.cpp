#include "door/basic/basic_number.h"

#include <cmath>
#include <cstdio>

namespace fenq {

namespace {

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

std::string FormatNumber(float value) { return FormatSignificant(value, 7); }
std::string FormatNumber(double value) { return FormatSignificant(value, 16); }

std::string FormatInteger(long long value) { return (value < 0 ? "" : " ") + std::to_string(value); }

}  // namespace fenq
