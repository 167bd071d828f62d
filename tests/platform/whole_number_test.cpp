#include "platform/whole_number.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace fenq {
namespace {

// The same double, bit for bit (the sign of a zero too), or NaN for NaN.
bool Same(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  std::uint64_t x = 0, y = 0;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

void ExpectAsTheMathsLibrary(double v) {
  EXPECT_PRED2(Same, RoundHalfEven(v), std::nearbyint(v)) << v;
  EXPECT_PRED2(Same, RoundDown(v), std::floor(v)) << v;
}

TEST(WholeNumber, RoundsAsTheMathsLibraryAtTheEdges) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double edges[] = {0.0,
                          0.5,
                          1.5,
                          2.5,
                          0.49999999999999994,  // the double just below a half
                          0.7,
                          1.0,
                          123456.5,
                          4503599627370495.5,  // the last half: 2^52 - 0.5
                          4503599627370496.0,
                          4503599627370497.0,
                          9007199254740993.0,
                          1e300,
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::max(),
                          kInf,
                          std::numeric_limits<double>::quiet_NaN()};
  for (double v : edges) {
    ExpectAsTheMathsLibrary(v);
    ExpectAsTheMathsLibrary(-v);
  }
}

TEST(WholeNumber, RoundsAsTheMathsLibraryAcrossTheRange) {
  // Fractions of every kind, from tiny to where every double is whole.
  std::uint64_t state = 88172645463325252ull;
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    double v = std::ldexp(static_cast<double>(state >> 11) / 9007199254740992.0, static_cast<int>(state % 64) - 8);
    ExpectAsTheMathsLibrary(v);
    ExpectAsTheMathsLibrary(-v);
    ExpectAsTheMathsLibrary(std::round(v) + 0.5);
  }
}

}  // namespace
}  // namespace fenq
