#include "game/game_header.h"

#include <string>

#include "door/door.h"
#include "game/game_text.h"

namespace fenq {

void ShowGameHeader(DoorSession& s) {
  ClearScreen(s);
  DoorPrint(s, "@X1B" + std::string(23, ' ') + GameTitle + std::string(24, ' '), 0, 1, 10);
  DoorPrint(s, "@X01", 0, 0, 10);
}

}  // namespace fenq
