#pragma once
// The closing text the game may set: shown at the end of the session in
// place of the standard one (door/session/close_door.h).
#include <string>

namespace fenq {

struct ClosingText {
  std::string line1;  // blank: the standard "Closing Door" text
  std::string line2;
  int color1 = 0;  // -1: no closing text at all; 0 or past 15: 10
  int color2 = 0;  // 0 or past 15: 13
};

}  // namespace fenq
