#pragma once
#include "door/session/door_session.h"
#include "door/session/session_end.h"

namespace fenq {

[[noreturn]] void CloseDoor(DoorSession& s);
// A start-up failure: the message is already on the local screen.
[[noreturn]] void EndProgram(DoorSession& s);

}  // namespace fenq
