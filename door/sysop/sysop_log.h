#pragma once
// The sysop's actions in the sysop's log (door/record/session_log.h).
#include "door/record/door_session.h"

namespace fenq {

void LogChat(DoorSession& s, bool started);
void LogShell(DoorSession& s, bool started);
// F5 in a door started without SHELL.
void LogShellRefused(DoorSession& s);

}  // namespace fenq
