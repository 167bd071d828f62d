#include "game/title_logo.h"

#include <array>

#include "game/game_text.h"

namespace fenq {

namespace {

// Drawn with '#' for a full block, 'v' for a lower half block and '^' for an
// upper half block. Lines 1 to 5 start with six blanks, the shadow under
// the letters with seven, and every line is 72 characters long.
constexpr std::array<const char*, kLogoLines> kLogo = {
    "      ##########       ##########       ###v   ###       v########v     ",
    "      ###vvvvv         ###vvvvv         ####v  ###       ###    ###     ",
    "      ###^^^^^         ###^^^^^         ###^##v###       ###    ###     ",
    "      ###              ###              ###  ^####       ###  ^v###     ",
    "      ###         ###  ##########  ###  ###   ^###  ###  ^#######^#  ###",
    "       ^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^",
};

}  // namespace

std::string TitleLogoLine(int line) {
  std::string out;
  if (line < 1 || line > kLogoLines) return out;
  for (const char* p = kLogo[line - 1]; *p; ++p) {
    switch (*p) {
      case '#': out.push_back(kFullBlock); break;
      case 'v': out.push_back(kLowerHalfBlock); break;
      case '^': out.push_back(kUpperHalfBlock); break;
      default: out.push_back(*p);
    }
  }
  return out;
}

}  // namespace fenq
