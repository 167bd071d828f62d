#pragma once
// The title screen: the logo, the credits and a key to go on.
#include "door/door.h"

namespace fenq {

// Shows the title screen and waits for any key, which only ends the wait.
void RunTitleScreen(DoorSession& s);

}  // namespace fenq
