#pragma once
#include "door/session/door_session.h"
#include "door/session/session_end.h"

namespace fenq {

[[noreturn]] void CloseDoor(DoorSession& s);
// A start-up failure: the message is already on the local screen. It is
// logged, and a caller already on the line is told the door is not
// available (door/session/startup_failure.h).
[[noreturn]] void EndProgram(DoorSession& s);

}  // namespace fenq
