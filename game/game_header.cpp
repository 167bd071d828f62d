/*
 * Clears the screen, prints the bar in @X1B, then sends @X01 alone to change the colour.
 */
#include "game/game_header.h"

#include <string>

#include "door/door.h"
#include "game/game_text.h"

namespace fenq {

void ShowGameHeader(DoorSession& s) {
  ClearScreen(s);
  DoorPrint(s, std::string("@X1B") + GameTitleBar, {.colour = kLightGreen, .lineFeeds = 1});
  DoorPrint(s, "@X01", {.colour = kLightGreen});
}

}  // namespace fenq
