/*
 * Checks the text FormatNumber gives for singles, doubles and integers: a blank or a minus sign
 * comes first, and a fraction has no zero before its point, so 0.5 becomes " .5".
 */
#include "door/basic/basic_number.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace fenq {
namespace {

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
  // Ten digits are still written out for a double, where a single changes to an exponent beyond
  // seven.
  EXPECT_EQ(FormatNumber(3000000000.0), " 3000000000");
  EXPECT_EQ(FormatNumber(-1.25), "-1.25");
  EXPECT_EQ(FormatNumber(0.0), " 0");
}

TEST(FormatNumber, Integers) {
  EXPECT_EQ(FormatNumber(std::int16_t{12}), " 12");
  EXPECT_EQ(FormatNumber(std::int16_t{-32768}), "-32768");
  EXPECT_EQ(FormatNumber(std::int32_t{2147483647}), " 2147483647");
  EXPECT_EQ(FormatNumber(0), " 0");
}

}  // namespace
}  // namespace fenq
