#include "game/game_header.h"

#include <string>

#include "door/door.h"
#include "game/game_text.h"

namespace fenq {

void ShowGameHeader(DoorSession& s) {
  ClearScreen(s);
  DoorPrint(s, "@X1B" + std::string(23, ' ') + GameTitle + std::string(24, ' '),
            {.colour = kLightGreen, .lineFeeds = 1});
  DoorPrint(s, "@X01", {.colour = kLightGreen});
}

}  // namespace fenq
