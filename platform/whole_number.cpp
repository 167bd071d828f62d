#include "platform/whole_number.h"

namespace fenq {

namespace {

// From 2^52 on every double is whole: the spacing of doubles there is 1.
constexpr double kAllWhole = 4503599627370496.0;

}  // namespace

double RoundHalfEven(double value) {
  double size = __builtin_fabs(value);
  if (!(size < kAllWhole)) return value;  // whole already, an infinity or NaN
  // The sum lands where the spacing is 1, so the addition itself rounds,
  // to nearest with halves to even; taking 2^52 away again is exact.
  double whole = (size + kAllWhole) - kAllWhole;
  return __builtin_copysign(whole, value);
}

double RoundDown(double value) {
  double whole = RoundHalfEven(value);
  return whole > value ? whole - 1.0 : whole;
}

}  // namespace fenq
