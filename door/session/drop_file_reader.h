#pragma once
// The BBS drop-file readers: the file read, its record of the caller copied
// into the session, the serial line opened, the messages shown. The byte
// cores of each layout are in its own file (drop_file_door_sys.h and the
// rest), and drop_file_parse.h makes the record.
#include <string>
#include <string_view>

#include "door/dropfiles/drop_file_layouts.h"
#include "door/record/door_session.h"

namespace fenq {

// Reads the drop file of s.setup.dropFilePath in layout into the session and
// opens the caller's line (with the IRQ= and ADDR= option values for a serial
// port); DOOR32.SYS's comm type and handle choose the line
// (door/session/inherited_line.h). Any failure is shown and ends the door.
void ReadDropFile(DoorSession& s, DropLayout layout, std::string_view irqOption, std::string_view addrOption);

// The reader's steps up to the serial line: the sysop's name from the
// configuration, then the record of the bytes (door/dropfiles/drop_file_parse.h)
// copied into the session, bytes kept for the write-back. Returns what is
// missing, as ParseDropFile does, and leaves the caller untouched then.
std::string LoadDropFile(DoorSession& s, DropLayout layout, std::string_view bytes);
// The reader's steps after the serial line: the session clock (from
// s.devices.clock) and the text colour.
void StartDropFileSession(DoorSession& s);

}  // namespace fenq
