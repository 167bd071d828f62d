#pragma once
// FENQTRV.LOG, the sysop's record of what the door did: one line per event,
// each starting with the date, the time and the node, appended by every
// node into the one file in the door's folder. A line goes to the file in
// one write() on a descriptor opened for appending, so lines of doors that
// log at the same moment never run into each other. A log that cannot be
// written is skipped: it never stops the door and never shows the caller
// anything. The session's own events are door/session/door_log.h, the
// sysop's door/sysop/sysop_log.h.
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

// One event, a line at the session's clock in s.setup.logFile; text as it
// should read after "node n: ".
void LogEvent(DoorSession& s, std::string_view text);

}  // namespace fenq
