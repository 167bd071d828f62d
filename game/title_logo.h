#pragma once
// The F.E.N.Q. block-letter logo of the title screen.
#include <string>

namespace fenq {

inline constexpr int kLogoLines = 6;

// Line 1 to 6, in code page 437: blanks and the blocks 219, 220 and 223.
std::string TitleLogoLine(int line);

}  // namespace fenq
