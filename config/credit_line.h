#pragma once
// A line of text with a three-character spark running right along it and
// back, while the utility waits for a key.
#include <string_view>

#include "config/text_screen.h"

namespace fenq {

struct CreditColours {
  int base;
  int spark;
  int tail;
  int background;
};

// Shows text at (row, column) and sweeps the spark over it until a key
// arrives; gives back that key (never empty). A key read in the step where
// the sweep turns, at either end, is lost. clearFirst "Y" (any case) clears
// the screen first. text must be at least two characters long.
KeyString AnimateCreditLine(TextScreen& t, std::string_view text, const CreditColours& colours,
                            std::string_view clearFirst, int row, int column);

}  // namespace fenq
