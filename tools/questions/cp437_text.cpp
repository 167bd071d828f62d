/*
 * Translates question fields between code page 437 bytes and UTF-8 that an editor can show. Both
 * directions split the bytes alike: printable ASCII stands for itself, 0x80 to 0xFE go through
 * their glyphs, and the rest is written as an escape. A change to that split must be made on both
 * sides, or fields no longer survive the round trip.
 */
#include "tools/questions/cp437_text.h"

#include <cstdio>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace fenq {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int Cp437ByteOf(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  // Of the upper half, 255 is a no-break space, which no editor shows, so a
  // field always has it escaped.
  int byte = UnicodeToCp437(cp);
  return byte >= 0x80 && byte < 0xFF ? byte : -1;
}

std::string FieldToText(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) {
    // Where char is signed, bytes from 0x80 up would be negative and miss the range tests below.
    auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out.push_back(ch);
    } else if (c >= 0x80 && c < 0xFF) {
      AppendUtf8(out, Cp437ToUnicode(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

// On failure cp437 keeps the part converted so far, so it is of use only after true.
bool TextToField(std::string_view utf8, std::string& cp437, std::string& error) {
  cp437.clear();
  for (std::size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c == '\\') {
      if (i + 1 < utf8.size() && utf8[i + 1] == '\\') {
        cp437.push_back('\\');
        i += 2;
        continue;
      }
      // The length test makes sure both digits exist before they are read. \x1B gives 1 * 16 + 11
      // = 27.
      int hi = i + 3 < utf8.size() && utf8[i + 1] == 'x' ? HexValue(utf8[i + 2]) : -1;
      int lo = hi >= 0 ? HexValue(utf8[i + 3]) : -1;
      if (lo < 0) {
        error = "a backslash starts \\\\ or \\xNN (two hex digits)";
        return false;
      }
      cp437.push_back(static_cast<char>(hi * 16 + lo));
      i += 4;
    } else if (c >= 0x20 && c < 0x7F) {
      cp437.push_back(static_cast<char>(c));
      ++i;
    } else if (c < 0x80) {
      error = "control character " + std::to_string(c) + " must be written \\xNN";
      return false;
    } else {
      char32_t cp = NextUtf8(utf8, i);
      int byte = Cp437ByteOf(cp);
      // Cp437ByteOf refuses the no-break space, yet one typed unescaped is accepted here as byte
      // 255.
      if (cp == 0xA0) {
        cp437.push_back(static_cast<char>(0xFF));
      } else if (byte >= 0x80) {
        cp437.push_back(static_cast<char>(byte));
      } else {
        error = cp == 0 ? "the text is not valid UTF-8" : "a character that code page 437 does not have";
        return false;
      }
    }
  }
  return true;
}

}  // namespace fenq
