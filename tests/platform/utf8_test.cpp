// UTF-8 one character at a time: the strict decoder's refusals, each a table
// case, and the encoder at the edges of each length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/utf8.h"
#include "tests/support/test_names.h"

namespace fenq {
namespace {

// One read from offset 0. A refused row still expects next to be 1, so a loop over bad text moves
// on, and bytes after the bad one get their own read.
struct NextCase {
  const char* intent;
  std::string text;
  char32_t character;  // 0: refused
  std::size_t next;    // where i stands after the read
};

// "A" is joined on separately because it is a hex digit: "\x80A" would be read as one escape. The
// overlong four byte row spells U+20AC, which fits in three bytes, and the row past the end spells
// U+110000.
const NextCase kNextCases[] = {
    {"ascii is itself", "A!", U'A', 1},
    {"two bytes", "\xc3\xa9x", U'\u00e9', 2},
    {"three bytes", "\xe2\x96\x88", U'\u2588', 3},
    {"four bytes", "\xf0\x9f\x98\x80", U'\U0001F600', 4},
    {"the last code point", "\xf4\x8f\xbf\xbf", U'\U0010FFFF', 4},
    {"a stray continuation byte", std::string("\x80") + "A", 0, 1},
    {"a sequence cut short by the end", "\xe2\x96", 0, 1},
    {"a sequence cut short by another character", std::string("\xc3") + "A", 0, 1},
    {"an overlong two byte form", "\xc0\x80", 0, 1},
    {"an overlong three byte form", "\xe0\x80\xaf", 0, 1},
    {"an overlong four byte form", "\xf0\x82\x82\xac", 0, 1},
    {"a surrogate half", "\xed\xa0\x80", 0, 1},
    {"past the last code point", "\xf4\x90\x80\x80", 0, 1},
    {"a byte no character starts with", "\xf8\x88\x80\x80\x80", 0, 1},
};

class NextUtf8Test : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextUtf8Test, ReadsOneCharacterOrRefusesOneByte) {
  const NextCase& c = GetParam();
  std::size_t i = 0;
  EXPECT_EQ(NextUtf8(c.text, i), c.character);
  EXPECT_EQ(i, c.next);
}

// The intents become test names, so they must stay distinct.
INSTANTIATE_TEST_SUITE_P(Cases, NextUtf8Test, ::testing::ValuesIn(kNextCases),
                         [](const auto& c) { return test::NameFromIntent(c.param.intent); });

TEST(AppendUtf8, EachLengthsEdgesReadBack) {
  // The values sit on both sides of each length change: 0x7FF takes two bytes, 0x800 three.
  for (char32_t cp : {U'\0', char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800}, char32_t{0xFFFF},
                      char32_t{0x10000}, char32_t{0x10FFFF}}) {
    std::string text;
    AppendUtf8(text, cp);
    EXPECT_EQ(text.size(), cp < 0x80      ? 1u
                           : cp < 0x800   ? 2u
                           : cp < 0x10000 ? 3u
                                          : 4u)
        << std::hex << static_cast<unsigned>(cp);
    std::size_t i = 0;
    // A decoded U+0000 returns the same 0 as a refusal, so only its length is checked.
    if (cp != 0) {
      EXPECT_EQ(NextUtf8(text, i), cp) << std::hex << static_cast<unsigned>(cp);
    }
  }
  // Exact bytes are compared here, since a mistake shared by encoder and decoder would pass the
  // read back above.
  std::string euro;
  AppendUtf8(euro, U'\u20ac');
  EXPECT_EQ(euro, "\xe2\x82\xac");
}

}  // namespace
}  // namespace fenq
