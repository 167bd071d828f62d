#pragma once
#include <string>
#include <string_view>

#include "door/session/door_session.h"
#include "door/session/session_end.h"

namespace fenq {

[[noreturn]] void CloseDoor(DoorSession& s);
// A start-up failure: the message is already on the local screen. It is
// logged, and a caller already on the line is told the door is not
// available (door/session/startup_failure.h).
[[noreturn]] void EndProgram(DoorSession& s);
// Any other failure that reached the top of the program (not the orderly
// end): the reason goes on the local screen, the drop file is written back
// when it was read, and the port is handed back. Returns the text to show
// the sysop once the console is given back.
std::string CloseAfterFailure(DoorSession& s, std::string_view reason);

}  // namespace fenq
