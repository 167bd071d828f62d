#pragma once
// A start-up failure when the caller is already on the line: a host that
// runs the door on standard I/O, or hands it a socket or tty in DOOR32.SYS.
// The caller gets one short, neutral line, never the sysop's paths; the
// details go to the log (door/session/door_log.h) and to standard error
// only where standard error is not the caller's line (a host's pty usually
// is standard input, output and error at once). With the sysop's console
// on standard I/O everything stays as it is.
#include <string>

#include "door/record/door_session.h"

namespace fenq {

inline constexpr const char* kNotAvailableLine = "This door is not available right now.\r\n";

// Tells a caller on the line, if there is one yet, that the door is not
// available. message is what the local screen showed; it is cleared when
// showing it on standard error would show it to the caller.
void TellCallerOfStartupFailure(const DoorSession& s, std::string& message);

}  // namespace fenq
