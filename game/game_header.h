#pragma once
// The title bar above each of the game's screens.
#include "door/door.h"

namespace fenq {

// Clears the screen and draws the light-cyan-on-blue title bar; the cursor
// ends at the start of the second line.
void ShowGameHeader(DoorSession& s);

}  // namespace fenq
