#include "platform/text/cp437_utf8.h"

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace fenq {

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (unsigned char c : cp437) {
    if (c < 0x20 || c == 0x7F)
      out.push_back(static_cast<char>(c));
    else
      AppendUtf8(out, Cp437ToUnicode(c));
  }
  return out;
}

std::string Cp437LinesToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (unsigned char c : cp437) AppendUtf8(out, c == '\n' ? U'\n' : Cp437ToUnicode(c));
  return out;
}

std::string Utf8KeyDecoder::Take(std::string_view bytes) {
  std::string keys;
  for (unsigned char b : bytes) {
    if (needed_ > 0) {
      if (b >= low_ && b <= high_) {
        code_ = (code_ << 6) | (b & 0x3F);
        low_ = 0x80;
        high_ = 0xBF;
        if (--needed_ == 0) Finish(keys);
        continue;
      }
      // Cut short: what came so far is dropped, this byte starts afresh.
      needed_ = 0;
    }
    Begin(b, keys);
  }
  return keys;
}

void Utf8KeyDecoder::Begin(unsigned char b, std::string& keys) {
  if (b < 0x80) {
    keys.push_back(static_cast<char>(b));
    return;
  }
  // The first byte gives the length and, for some, a narrower range for the
  // second byte that rules out overlong forms, surrogates and code points
  // past U+10FFFF.
  low_ = 0x80;
  high_ = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    needed_ = 1;
    code_ = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    needed_ = 2;
    code_ = b & 0x0F;
    if (b == 0xE0) low_ = 0xA0;
    if (b == 0xED) high_ = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    needed_ = 3;
    code_ = b & 0x07;
    if (b == 0xF0) low_ = 0x90;
    if (b == 0xF4) high_ = 0x8F;
  }
  // Anything else (a continuation byte, C0, C1, F5-FF) is dropped.
}

void Utf8KeyDecoder::Finish(std::string& keys) {
  int byte = UnicodeToCp437(code_);
  // A character of two or more bytes is never a control key.
  if (byte >= 0x20 && byte != 0x7F) keys.push_back(static_cast<char>(byte));
}

}  // namespace fenq
