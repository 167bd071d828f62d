#include "game/title_screen.h"

#include <string>

#include "door/door.h"
#include "game/game_text.h"
#include "game/title_logo.h"

namespace fenq {

void RunTitleScreen(DoorSession& s) {
  NewLines(s, 2);
  for (int line = 1; line <= kLogoLines; ++line)
    DoorPrint(s, TitleLogoLine(line), {.colour = kLightMagenta, .lineFeeds = 1});
  NewLines(s, 2);
  DoorPrint(s, std::string(23, ' ') + GameTitle, {.colour = kLightGreen, .lineFeeds = 1});
  NewLines(s, 1);
  DoorPrint(s, std::string(11, ' ') + CreditLine, {.colour = kLightCyan, .lineFeeds = 1});
  NewLines(s, 1);
  NewLines(s, 2);
  NewLines(s, 2);
  DoorPrint(s, std::string(26, ' ') + " Press any key to continue.", {.colour = kLightRed});
  // The key only ends the wait; the menu never sees it. GetKey blocks
  // briefly when no key is there, so this loop does not spin.
  while (GetKey(s).empty()) {
  }
  DoorPrint(s, "@X01", {.colour = kBlue});
}

}  // namespace fenq
