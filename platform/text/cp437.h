#pragma once
// Code page 437, the PC's character set, and Unicode: the glyph of each byte
// and the byte of each glyph.
#include <cstdint>

namespace fenq {

// The glyph the PC's character generator draws for a byte, the control
// positions included (0x01 is ☺, 0x7F is ⌂); 0x00 draws as a blank.
char32_t Cp437ToUnicode(std::uint8_t ch);

// The byte whose glyph is u, or -1 when code page 437 has none. ASCII,
// its control characters included, is itself; the pictures the PC draws in
// the control positions (☺ ... ▼, ⌂) give those positions.
int UnicodeToCp437(char32_t u);

}  // namespace fenq
