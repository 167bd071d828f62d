#pragma once
#include "door/record/door_session.h"

namespace fenq {

// Writes both status rows into the screen model; the console shows them at
// the door's next wait.
void DrawStatusLine(DoorSession& s);

}  // namespace fenq
