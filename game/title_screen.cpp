#include "game/title_screen.h"

#include <string>

#include "door/door.h"
#include "game/game_text.h"
#include "game/title_logo.h"

namespace fenq {

void RunTitleScreen(DoorSession& s) {
  NewLines(s, 2);
  for (int line = 1; line <= kLogoLines; ++line) DoorPrint(s, TitleLogoLine(line), 0, 1, 13);
  NewLines(s, 2);
  DoorPrint(s, std::string(23, ' ') + GameTitle, 0, 1, 10);
  NewLines(s, 1);
  DoorPrint(s, std::string(11, ' ') + CreditLine, 0, 1, 11);
  NewLines(s, 1);
  NewLines(s, 2);
  NewLines(s, 2);
  DoorPrint(s, std::string(26, ' ') + " Press any key to continue.", 0, 0, 12);
  // The key only ends the wait; the menu never sees it. GetKey blocks
  // briefly when no key is there, so this loop does not spin.
  while (GetKey(s).empty()) {
  }
  DoorPrint(s, "@X01", 0, 0, 1);
}

}  // namespace fenq
