#pragma once
// Field bytes in code page 437 to and from the readable UTF-8 text of a
// question source. Printable ASCII stands for itself, the upper half of the
// code page for its Unicode glyph; every other byte, and the backslash, is
// escaped (\xNN, \\), so any field survives a round trip exactly.
#include <string>
#include <string_view>

namespace fenq {

std::string FieldToText(std::string_view cp437);

// The byte that shows cp: printable ASCII as itself, a glyph of the upper
// half (128-254) as its byte; -1 when the code page has no such glyph.
int Cp437ByteOf(char32_t cp);

// False, with a reason in error, for a bad escape or a character the code
// page does not have.
bool TextToField(std::string_view utf8, std::string& cp437, std::string& error);

}  // namespace fenq
