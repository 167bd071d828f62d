#pragma once
// The @X colour-code language of the door's texts, as a table and a walker
// that cuts a text into pieces. PrintCoded and StripColorCodes share the walker
// so that printing and measuring can never disagree about a code's width.
#include <array>
#include <cstddef>
#include <string_view>

namespace fenq {

enum class CodeKind {
  Plain,    // a run of ordinary characters
  Blink,    // @Xb
  Inverse,  // @Xi
  Normal,   // @Xn
  Colour,   // @X + background digit + foreground digit
  At,       // @@: prints nothing
  Macro,    // @NAME@: handed to ExpandMacro
  Dropped,  // a lone @ and the character after it
};

struct CodePiece {
  CodeKind kind = CodeKind::Plain;
  std::size_t length = 0;  // characters consumed; may run past the end of the text
  int background = 0;      // Colour only
  int foreground = 0;      // Colour only
};

// The one-letter codes after "@X"; they are tested before a colour pair, so a
// lower-case b can never be a background digit.
struct LetterCode {
  char letter;
  CodeKind kind;
};
inline constexpr std::array<LetterCode, 3> kLetterCodes{{
    {'b', CodeKind::Blink},
    {'i', CodeKind::Inverse},
    {'n', CodeKind::Normal},
}};

// Value of one colour digit: 0-9, A-F, a-f; anything else (or a digit
// missing at the end of the text) counts as 0.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// The piece that starts at position p (0-based) of text.
CodePiece NextCodePiece(std::string_view text, std::size_t p);

}  // namespace fenq
