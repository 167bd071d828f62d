#include "tools/questions/cp437_text.h"

#include <cstdint>
#include <cstdio>
#include <map>

#include "platform/console/console_renderer.h"
#include "tools/questions/utf8_text.h"

namespace fenq {

namespace {

// Bytes 128-254 by their glyphs; 255 is a no-break space, which no editor
// shows, so it is always escaped.
const std::map<char32_t, unsigned char>& UpperHalf() {
  static const std::map<char32_t, unsigned char> table = [] {
    std::map<char32_t, unsigned char> t;
    for (int ch = 0x80; ch < 0xFF; ++ch) t[Cp437ToUnicode(static_cast<std::uint8_t>(ch))] = static_cast<unsigned char>(ch);
    return t;
  }();
  return table;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int Cp437ByteOf(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  auto it = UpperHalf().find(cp);
  return it == UpperHalf().end() ? -1 : it->second;
}

std::string FieldToText(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) {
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
      auto it = UpperHalf().find(cp);
      if (cp == 0xA0) {
        cp437.push_back(static_cast<char>(0xFF));
      } else if (it != UpperHalf().end() && cp != 0) {
        cp437.push_back(static_cast<char>(it->second));
      } else {
        error = cp == 0 ? "the text is not valid UTF-8" : "a character that code page 437 does not have";
        return false;
      }
    }
  }
  return true;
}

}  // namespace fenq
