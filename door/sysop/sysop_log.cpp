/*
 * Words the sysop's chat and shell actions as fixed messages for LogEvent; started picks the
 * opening or the closing one.
 */
#include "door/sysop/sysop_log.h"

#include "door/record/session_log.h"

namespace fenq {

void LogChat(DoorSession& s, bool started) { LogEvent(s, started ? "sysop started chat" : "sysop ended chat"); }
void LogShell(DoorSession& s, bool started) {
  LogEvent(s, started ? "sysop went to the shell" : "sysop is back from the shell");
}

void LogShellRefused(DoorSession& s) { LogEvent(s, "sysop shell key refused: the door was started without SHELL"); }

}  // namespace fenq
