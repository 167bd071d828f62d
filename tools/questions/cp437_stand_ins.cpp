/*
 * Converts UTF-8 text to code page 437 one character at a time and notes each decoded character it
 * had to replace. ConvertToCp437 asks Cp437ByteOf first and turns to StandInFor only when the code
 * page has no byte, so a table row matters only for a character refused there. A malformed byte
 * does not stop the work: it becomes a question mark and clears validUtf8, and the caller decides
 * what that means. DescribeCharacter stands apart and words one character for a message.
 */
#include "tools/questions/cp437_stand_ins.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/utf8.h"
#include "tools/questions/cp437_text.h"

namespace fenq {

namespace {

// Each to is plain ASCII, which has the same bytes in UTF-8 and in code page 437, so it is
// appended without conversion. A new row must keep to that. An empty string drops the character.
struct StandInRule {
  char32_t from;
  const char* to;
};

// Characters the code page lacks, with what a caller reads in their place;
// sorted by code point.
constexpr StandInRule kStandIns[] = {
    {0x00A0, " "},  {0x00A9, "(C)"}, {0x00AD, ""},    {0x00AE, "(R)"}, {0x00AF, "-"},    {0x00B3, "3"},  {0x00B4, "'"},
    {0x00B8, ","},  {0x00B9, "1"},   {0x00BE, "3/4"}, {0x00C0, "A"},   {0x00C1, "A"},    {0x00C2, "A"},  {0x00C3, "A"},
    {0x00C8, "E"},  {0x00CA, "E"},   {0x00CB, "E"},   {0x00CC, "I"},   {0x00CD, "I"},    {0x00CE, "I"},  {0x00CF, "I"},
    {0x00D0, "D"},  {0x00D2, "O"},   {0x00D3, "O"},   {0x00D4, "O"},   {0x00D5, "O"},    {0x00D7, "x"},  {0x00D8, "O"},
    {0x00D9, "U"},  {0x00DA, "U"},   {0x00DB, "U"},   {0x00DD, "Y"},   {0x00DE, "Th"},   {0x00E3, "a"},  {0x00F0, "d"},
    {0x00F5, "o"},  {0x00F8, "o"},   {0x00FD, "y"},   {0x00FE, "th"},  {0x0100, "A"},    {0x0101, "a"},  {0x0102, "A"},
    {0x0103, "a"},  {0x0104, "A"},   {0x0105, "a"},   {0x0106, "C"},   {0x0107, "c"},    {0x0108, "C"},  {0x0109, "c"},
    {0x010A, "C"},  {0x010B, "c"},   {0x010C, "C"},   {0x010D, "c"},   {0x010E, "D"},    {0x010F, "d"},  {0x0110, "D"},
    {0x0111, "d"},  {0x0112, "E"},   {0x0113, "e"},   {0x0114, "E"},   {0x0115, "e"},    {0x0116, "E"},  {0x0117, "e"},
    {0x0118, "E"},  {0x0119, "e"},   {0x011A, "E"},   {0x011B, "e"},   {0x011C, "G"},    {0x011D, "g"},  {0x011E, "G"},
    {0x011F, "g"},  {0x0120, "G"},   {0x0121, "g"},   {0x0122, "G"},   {0x0123, "g"},    {0x0124, "H"},  {0x0125, "h"},
    {0x0126, "H"},  {0x0127, "h"},   {0x0128, "I"},   {0x0129, "i"},   {0x012A, "I"},    {0x012B, "i"},  {0x012C, "I"},
    {0x012D, "i"},  {0x012E, "I"},   {0x012F, "i"},   {0x0130, "I"},   {0x0131, "i"},    {0x0132, "IJ"}, {0x0133, "ij"},
    {0x0134, "J"},  {0x0135, "j"},   {0x0136, "K"},   {0x0137, "k"},   {0x0139, "L"},    {0x013A, "l"},  {0x013B, "L"},
    {0x013C, "l"},  {0x013D, "L"},   {0x013E, "l"},   {0x013F, "L"},   {0x0140, "l"},    {0x0141, "L"},  {0x0142, "l"},
    {0x0143, "N"},  {0x0144, "n"},   {0x0145, "N"},   {0x0146, "n"},   {0x0147, "N"},    {0x0148, "n"},  {0x014C, "O"},
    {0x014D, "o"},  {0x014E, "O"},   {0x014F, "o"},   {0x0150, "O"},   {0x0151, "o"},    {0x0152, "OE"}, {0x0153, "oe"},
    {0x0154, "R"},  {0x0155, "r"},   {0x0156, "R"},   {0x0157, "r"},   {0x0158, "R"},    {0x0159, "r"},  {0x015A, "S"},
    {0x015B, "s"},  {0x015C, "S"},   {0x015D, "s"},   {0x015E, "S"},   {0x015F, "s"},    {0x0160, "S"},  {0x0161, "s"},
    {0x0162, "T"},  {0x0163, "t"},   {0x0164, "T"},   {0x0165, "t"},   {0x0166, "T"},    {0x0167, "t"},  {0x0168, "U"},
    {0x0169, "u"},  {0x016A, "U"},   {0x016B, "u"},   {0x016C, "U"},   {0x016D, "u"},    {0x016E, "U"},  {0x016F, "u"},
    {0x0170, "U"},  {0x0171, "u"},   {0x0172, "U"},   {0x0173, "u"},   {0x0174, "W"},    {0x0175, "w"},  {0x0176, "Y"},
    {0x0177, "y"},  {0x0178, "Y"},   {0x0179, "Z"},   {0x017A, "z"},   {0x017B, "Z"},    {0x017C, "z"},  {0x017D, "Z"},
    {0x017E, "z"},  {0x0218, "S"},   {0x0219, "s"},   {0x021A, "T"},   {0x021B, "t"},    {0x02BC, "'"},  {0x02C6, "^"},
    {0x02DC, "~"},  {0x2010, "-"},   {0x2011, "-"},   {0x2012, "-"},   {0x2013, "-"},    {0x2014, "-"},  {0x2015, "-"},
    {0x2018, "'"},  {0x2019, "'"},   {0x201A, ","},   {0x201B, "'"},   {0x201C, "\""},   {0x201D, "\""}, {0x201E, "\""},
    {0x201F, "\""}, {0x2020, "+"},   {0x2022, "*"},   {0x2026, "..."}, {0x2030, "%."},   {0x2032, "'"},  {0x2033, "\""},
    {0x2039, "<"},  {0x203A, ">"},   {0x2044, "/"},   {0x20AC, "EUR"}, {0x2122, "(TM)"}, {0x2190, "<-"}, {0x2192, "->"},
    {0x2212, "-"},  {0x2215, "/"},   {0x2260, "!="},
};

// The table goes before the ranges, and its binary search needs the rows in ascending order of
// from: a row out of place may not be found. U+2019 stops at its own row and gives a straight
// quote; U+0149 has no row, stops at U+014C, fits no range and ends as "?".
std::string StandInFor(char32_t cp) {
  auto it = std::lower_bound(std::begin(kStandIns), std::end(kStandIns), cp,
                             [](const StandInRule& r, char32_t c) { return r.from < c; });
  // lower_bound gives the first row not below cp, which may be the end or a later character, so
  // both tests are needed, the end first.
  if (it != std::end(kStandIns) && it->from == cp) return it->to;
  // Tabs and line breaks end up in one line of the screen: a blank each.
  if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return " ";
  // Spaces of other widths are blanks; zero-width marks and joiners, the
  // byte order mark and combining accents (the letter before them stays)
  // show nothing.
  if ((cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x205F || cp == 0x3000) return " ";
  if ((cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) || cp == 0x2060 || cp == 0xFEFF) return "";
  // An "e" followed by U+0301 thus comes out as a plain "e", not as "e?".
  if (cp >= 0x0300 && cp <= 0x036F) return "";
  return "?";
}

}  // namespace

Cp437Conversion ConvertToCp437(std::string_view utf8) {
  Cp437Conversion out;
  // The loop has no step of its own because NextUtf8 moves i past what it read; start keeps the
  // place of the first byte.
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t start = i;
    char32_t cp = NextUtf8(utf8, i);
    // Zero is both the decoder's sign of a malformed sequence and the value of a real zero byte,
    // and only the byte at start tells them apart. A real one goes on to StandInFor and becomes a
    // blank.
    if (cp == 0 && utf8[start] != '\0') {
      out.validUtf8 = false;
      out.bytes.push_back('?');
      continue;
    }
    int byte = Cp437ByteOf(cp);
    if (byte >= 0) {
      out.bytes.push_back(static_cast<char>(byte));
      continue;
    }
    std::string to = StandInFor(cp);
    out.bytes += to;
    // Dropped characters are listed too, with an empty to, so the caller can report text that
    // vanished. Malformed bytes are not listed; only validUtf8 tells of them.
    out.replaced.push_back({cp, to});
  }
  return out;
}

std::string DescribeCharacter(char32_t cp) {
  char code[16];
  // At least four digits, more when needed: a tab gives U+0009 and an emoji U+1F600. Even eight
  // digits with the prefix and the terminating zero take 11 of the 16 bytes.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
  std::string out = code;
  // Tabs and line breaks are also control characters, so their own wording must be tried before
  // the general test below.
  if (cp == '\t') return out + " (a tab)";
  if (cp == '\n' || cp == '\r') return out + " (a line break)";
  if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return out + " (a control character)";
  // These would print as nothing, or as an accent on the blank before them, so the message says so
  // in words.
  if ((cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
      cp == 0x2060 || cp == 0xFEFF || cp == 0x00AD)
    return out + " (invisible)";
  std::string glyph;
  AppendUtf8(glyph, cp);
  return out + " " + glyph;
}

}  // namespace fenq
