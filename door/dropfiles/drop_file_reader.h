#pragma once
// The BBS drop-file readers: the file read and its fields taken into the
// session, the serial line opened, the messages shown. The byte cores of each
// layout are in its own file (drop_file_door_sys.h and the rest).
#include <string>
#include <string_view>

#include "door/dropfiles/drop_file_layouts.h"
#include "door/record/door_session.h"

namespace fenq {

void ReadPcbBinary12(DoorSession& s, std::string_view irqOption, std::string_view addrOption);
void ReadPcbBinary14(DoorSession& s, std::string_view irqOption, std::string_view addrOption);
void ReadDoorSys(DoorSession& s, std::string_view irqOption, std::string_view addrOption);
void ReadCallInfo(DoorSession& s, std::string_view irqOption, std::string_view addrOption);
void ReadDorInfo(DoorSession& s, std::string_view irqOption, std::string_view addrOption);
// DOOR32.SYS; its comm type and handle choose the line (door/line/inherited_line.h).
void ReadDoor32(DoorSession& s, std::string_view irqOption, std::string_view addrOption);

// True when bytes hold all the lines (or bytes) the layout needs.
bool HoldsWholeLayout(DropLayout layout, std::string_view bytes);
// The reader's steps up to the serial line: the defaults, the layout's items,
// the names and the local test; bytes are kept in s for the write-back.
// Returns what is missing, as the Take functions do.
std::string LoadDropFile(DoorSession& s, DropLayout layout, std::string_view bytes);
// The reader's steps after the serial line: the session clock (from
// s.devices.clock), the layout defaults, userIsSysop, the text colour.
void StartDropFileSession(DoorSession& s, DropLayout layout);

}  // namespace fenq
