#pragma once
// Code page 437 to and from UTF-8, for a caller's terminal that speaks UTF-8:
// what the door sends is turned into Unicode characters, what the caller
// types back into code-page-437 keys.
#include <cstdint>
#include <string>
#include <string_view>

namespace fenq {

// Text for the caller's terminal. The control bytes 0x00-0x1F (CR, LF, FF,
// BEL, BS, ESC and the rest) stay as they are, since the terminal must obey
// them, and so does 0x7F: a terminal ignores DEL, and the door only ever
// echoes it back as the key a caller typed, never means the ⌂ glyph. Every
// other byte becomes its glyph's character.
std::string Cp437ToUtf8(std::string_view cp437);

// Text for a UTF-8 terminal in cooked mode, such as the sysop's shell after
// the door has ended: every byte is the glyph the PC draws for it, the
// control positions included (0x01 is ☺, 0x00 a blank), but a newline, which
// ends the line.
std::string Cp437LinesToUtf8(std::string_view cp437);

// Keys from a caller's UTF-8 terminal, read by read: each UTF-8 character is
// one code-page-437 key. A character split across reads is held until its
// last byte comes.
//
// What never becomes a key: a byte that cannot start or continue a character
// (a stray continuation byte, C0, C1, F5-FF), a sequence cut short by the
// next character's first byte (that byte then starts afresh), an overlong
// form or a surrogate, and a character code page 437 has no glyph for (the
// euro sign, CJK): the door could neither show nor compare it. The pictures
// the PC draws in the control positions (☺, ♥, ⌂) do not stand for Ctrl
// keys either; a control key is only ever its own ASCII byte.
class Utf8KeyDecoder {
 public:
  // The keys in bytes, in code page 437, after what earlier reads left.
  std::string Take(std::string_view bytes);
  // True while the start of a character waits for the rest.
  bool pending() const { return needed_ > 0; }

 private:
  void Finish(std::string& keys);
  void Begin(unsigned char b, std::string& keys);

  int needed_ = 0;         // continuation bytes still to come
  char32_t code_ = 0;      // the character's bits so far
  unsigned char low_ = 0;  // the range the next continuation byte must be in
  unsigned char high_ = 0;
};

}  // namespace fenq
