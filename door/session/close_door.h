#pragma once
// The one closing of a session and the runner that leads every end to it.
//
//   std::string shown = RunSession(s, [&] { StartDoor(s); ...the door... });
//
// RunSession runs the door; whatever ends it (an EndRequest raised anywhere
// in it, a failure, or the door simply returning) comes back here, and the
// closing runs once: the notice of the reason, the closing text, the log's
// end line, the drop file written back, the port handed back. An end raised
// while closing (a carrier lost between the closing dots, the time up at a
// closing line) starts the closing again with that reason's notice; the
// line is local by then, so it ends.
#include <functional>
#include <string>

#include "door/record/door_session.h"
#include "door/record/session_end.h"

namespace fenq {

// The door's own end (the game's quit): raises EndRequest CallerLeft.
[[noreturn]] void CloseDoor(DoorSession& s);
// A start-up failure whose message is already on the local screen: raises
// EndRequest StartupFailed with that message. The runner logs it and tells
// a caller already on the line that the door is not available
// (door/session/startup_failure.h); nothing is closed or written back.
[[noreturn]] void EndProgram(DoorSession& s);

// The closing for request, repeated while closing raises again. Any other
// failure on the way gets the failure's end (below). Returns the text to
// show the sysop once the console is given back ("" for most ends).
std::string CloseSession(DoorSession& s, EndRequest request) noexcept;

// Runs body, then the closing for what ended it: its EndRequest, CallerLeft
// when it returned, or a failure (an exception): then the reason goes on the
// local screen, the drop file is written back when it was read, and the
// port is handed back, each step on its own.
std::string RunSession(DoorSession& s, const std::function<void()>& body) noexcept;

}  // namespace fenq
