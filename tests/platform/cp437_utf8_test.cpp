// Code page 437 and UTF-8: the encoder checked over every byte against the C
// library's own IBM437 converter, the key decoder's streaming and its
// refusals, and the glyph lookup both ways.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "platform/text/cp437.h"
#include "platform/text/cp437_utf8.h"

namespace fenq {
namespace {

// glibc's IBM437 table: ASCII (controls and DEL as controls) below 0x80, the
// PC's glyphs above. An independent oracle for the encoder.
std::string LibcIbm437ToUtf8(std::string in) {
  iconv_t cd = iconv_open("UTF-8", "IBM437");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "the C library has no IBM437 converter";
    return "";
  }
  std::string out(in.size() * 4, '\0');
  char* src = in.data();
  std::size_t srcLeft = in.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  EXPECT_NE(iconv(cd, &src, &srcLeft, &dst, &dstLeft), static_cast<std::size_t>(-1));
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

TEST(Cp437Utf8, EveryByteEncodesAsTheCLibraryConvertsIt) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    all += one;
    EXPECT_EQ(Cp437ToUtf8(one), LibcIbm437ToUtf8(one)) << "byte " << b;
  }
  EXPECT_EQ(Cp437ToUtf8(all), LibcIbm437ToUtf8(all));
}

TEST(Cp437Utf8, TheLogosGlyphsAndTheTerminalsControls) {
  // Blocks and shades as their characters; the controls a terminal obeys
  // untouched, so an ANSI screen stays an ANSI screen.
  EXPECT_EQ(Cp437ToUtf8("\xdb\xdc\xdf\xb0\xb1\xb2"), "█▄▀░▒▓");
  EXPECT_EQ(Cp437ToUtf8("\x1b[1;31m\xc9\xcd\xbb\r\n\f\a\b \b"), "\x1b[1;31m╔═╗\r\n\f\a\b \b");
  EXPECT_EQ(Cp437ToUtf8(std::string("\0\x01\x7f", 3)), std::string("\0\x01\x7f", 3));
}

TEST(Cp437Utf8, LinesForACookedTerminalShowEveryByteButTheNewline) {
  // The sysop's shell after the door: a control byte is its picture, never
  // an order to the terminal; the newline still ends the line.
  EXPECT_EQ(Cp437LinesToUtf8(std::string("\x01\0A\r\x1b\n\xdb\x7f", 8)), "☺ A♪←\n█⌂");
  EXPECT_EQ(Cp437LinesToUtf8(""), "");
}

TEST(Cp437Utf8, EveryByteComesBackAsOneKey) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  {
    Utf8KeyDecoder d;
    EXPECT_EQ(d.Take(Cp437ToUtf8(all)), all);
  }
  // The same text one byte per read: every split is carried over.
  Utf8KeyDecoder d;
  std::string keys;
  for (char c : Cp437ToUtf8(all)) keys += d.Take(std::string(1, c));
  EXPECT_EQ(keys, all);
  EXPECT_FALSE(d.pending());
}

struct DecoderCase {
  const char* intent;
  std::vector<std::string> reads;
  std::string keys;
};

const DecoderCase kDecoderCases[] = {
    {"é split across two reads", {"\xc3", "\xa9"}, "\x82"},
    {"█ split across three reads", {"\xe2", "\x96", "\x88"}, "\xdb"},
    {"ASCII and controls pass as they are", {"1\r\n\x1b[A\x08\x7f"}, "1\r\n\x1b[A\x08\x7f"},
    {"a stray continuation byte is no key",
     {"a\x80"
      "b"},
     "ab"},
    {"a sequence cut short by ASCII keeps the ASCII", {"\xc3", "A"}, "A"},
    {"a sequence cut short by a new first byte: that one starts afresh", {"\xe2\x96\xc3\xa9"}, "\x82"},
    {"an overlong slash is no key",
     {"\xc0\xaf"
      "\xe0\x80\xaf"
      "\xf0\x80\x80\xaf",
      "x"},
     "x"},
    {"a surrogate is no key",
     {"\xed\xa0\x80"
      "y"},
     "y"},
    {"past U+10FFFF is no key",
     {"\xf4\x90\x80\x80\xf5\xff"
      "z"},
     "z"},
    {"the euro sign has no glyph here",
     {"\xe2\x82\xac"
      "1"},
     "1"},
    {"an emoji has none either",
     {"\xf0\x9f\x98",
      "\x80"
      "2"},
     "2"},
    {"☺ and ⌂ are pictures, not Ctrl-A and DEL", {"\xe2\x98\xba\xe2\x8c\x82"}, ""},
    {"a no-break space is 0xFF", {"\xc2\xa0"}, "\xff"},
    {"Greek and maths from the upper half", {"αß±≥√"}, "\xe0\xe1\xf1\xf2\xfb"},
};

TEST(Cp437Utf8, DecoderEdgeCases) {
  for (const DecoderCase& c : kDecoderCases) {
    SCOPED_TRACE(c.intent);
    Utf8KeyDecoder d;
    std::string keys;
    for (const std::string& read : c.reads) keys += d.Take(read);
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(Cp437Utf8, APartialCharacterIsHeldUntilItsLastByte) {
  Utf8KeyDecoder d;
  EXPECT_EQ(d.Take("\xe2\x96"), "");
  EXPECT_TRUE(d.pending());
  EXPECT_EQ(d.Take("\x91"), "\xb0");
  EXPECT_FALSE(d.pending());
}

TEST(Cp437Utf8, GlyphLookupBothWays) {
  for (int b = 1; b < 256; ++b) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b))), b) << b;
  EXPECT_EQ(Cp437ToUnicode(0), U' ');  // the screen draws NUL as a blank
  EXPECT_EQ(UnicodeToCp437(U'\0'), 0);
  EXPECT_EQ(UnicodeToCp437(U'\x7f'), 0x7f);
  EXPECT_EQ(UnicodeToCp437(U'⌂'), 0x7f);
  EXPECT_EQ(UnicodeToCp437(U'☺'), 0x01);
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  EXPECT_EQ(UnicodeToCp437(0xFFFD), -1);
  EXPECT_EQ(UnicodeToCp437(0x1F600), -1);
  EXPECT_EQ(UnicodeToCp437(0x2588), 0xdb);
}

}  // namespace
}  // namespace fenq
