/*
 * Classifies the code or plain run at one position and measures it, so a caller walks a text by
 * adding each length to p.
 */
#include "door/terminal/color_codes.h"

namespace fenq {

// p must lie inside text, since text[p] is read unchecked.
CodePiece NextCodePiece(std::string_view text, std::size_t p) {
  CodePiece piece;
  if (text[p] != '@') {
    std::size_t end = text.find('@', p);
    piece.kind = CodeKind::Plain;
    piece.length = (end == std::string_view::npos ? text.size() : end) - p;
    return piece;
  }
  auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  if (at(p + 1) == 'X') {
    for (const LetterCode& code : kLetterCodes) {
      if (at(p + 2) == code.letter) {
        piece.kind = code.kind;
        piece.length = 3;
        return piece;
      }
    }
    piece.kind = CodeKind::Colour;
    // @X1F gives background 1 and foreground 15; a bare @X ending the text gives 0 and 0, still
    // with length 4.
    piece.length = 4;
    piece.background = HexDigitValue(at(p + 2));
    piece.foreground = HexDigitValue(at(p + 3));
    return piece;
  }
  if (at(p + 1) == '@') {
    piece.kind = CodeKind::At;
    piece.length = 2;
    return piece;
  }
  std::size_t close = text.find('@', p + 1);
  if (close != std::string_view::npos) {
    piece.kind = CodeKind::Macro;
    piece.length = close - p + 1;
    return piece;
  }
  piece.kind = CodeKind::Dropped;
  piece.length = 2;
  return piece;
}

}  // namespace fenq
