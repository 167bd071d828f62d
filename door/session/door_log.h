#pragma once
// FENQTRV.LOG, the sysop's record of what the door did: one line per event,
// each starting with the date, the time and the node, appended by every
// node into the one file in the door's folder. A line goes to the file in
// one write() on a descriptor opened for appending, so lines of doors that
// log at the same moment never run into each other. A log that cannot be
// written is skipped: it never stops the door and never shows the caller
// anything.
#include <filesystem>
#include <string>
#include <string_view>

#include "door/record/door_session.h"
#include "platform/clock.h"

namespace fenq {

inline constexpr const char* kDoorLogName = "FENQTRV.LOG";

// "2024-03-09 10:00:07 node 3: text\n". A node that is not a whole number
// from 1 up is shown as "-". The text is in code page 437, as on the local
// screen; the line is UTF-8, with control characters shown as "?", and is
// cut to a length a sysop can still read on one line.
std::string DoorLogLine(const LocalTime& time, float node, std::string_view text);

// Appends line to file in one write. False when it could not be written
// (no such folder, no right to write, not a regular file, a link to
// nothing, a full disk, the file-size limit), which the door passes over.
bool AppendDoorLog(const std::filesystem::path& file, std::string_view line);

// The door's events, each one line at the session's clock in s.setup.logFile.
// LogEvent takes a game's own event, text as it should read after "node n: ".
void LogEvent(DoorSession& s, std::string_view text);
void LogStart(DoorSession& s);
void LogStartupFailure(DoorSession& s, std::string_view message);
void LogChat(DoorSession& s, bool started);
void LogShell(DoorSession& s, bool started);
// F5 in a door started without SHELL.
void LogShellRefused(DoorSession& s);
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
