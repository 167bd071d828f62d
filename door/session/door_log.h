#pragma once
// The session's own events in the sysop's log (door/record/session_log.h):
// its start, a start-up that failed, why it ended and the end itself.
#include <string_view>

#include "door/record/door_session.h"
#include "door/record/session_log.h"

namespace fenq {

void LogStart(DoorSession& s);
void LogStartupFailure(DoorSession& s, std::string_view message);
// The events that end a session also say why for the end line.
void LogSentBack(DoorSession& s);
void LogTimeUp(DoorSession& s);
void LogInactivity(DoorSession& s);
// "carrier lost", or the host's signal that stood for it ("SIGTERM from the
// host").
void LogCarrierLoss(DoorSession& s);
// writeBackError: what WriteBackDropFile reported ("" when all went well).
void LogEnd(DoorSession& s, std::string_view writeBackError);
// The start found file's write-back cut short by a kill and finished it.
void LogWriteBackFinished(DoorSession& s, std::string_view file);

}  // namespace fenq
