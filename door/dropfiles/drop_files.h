#pragma once
// The BBS drop-file readers and writers, one pair per layout.
#include <string>
#include <string_view>

#include "door/session/door_session.h"

namespace fenq {

void ReadPcbBinary12(DoorSession& s, std::string_view irqOption, std::string_view addrOption);
void ReadPcbBinary14(DoorSession& s, std::string_view irqOption, std::string_view addrOption);
void ReadDoorSys(DoorSession& s, std::string_view irqOption, std::string_view addrOption);
void ReadCallInfo(DoorSession& s, std::string_view irqOption, std::string_view addrOption);
void ReadDorInfo(DoorSession& s, std::string_view irqOption, std::string_view addrOption);
// DOOR32.SYS; its comm type and handle choose the line (door/line/inherited_line.h).
void ReadDoor32(DoorSession& s, std::string_view irqOption, std::string_view addrOption);

std::string WritePcbBinary14(DoorSession& s);
std::string WritePcbBinary12(DoorSession& s);
std::string WriteDoorSys(DoorSession& s);
std::string WriteCallInfo(DoorSession& s);
std::string WriteDorInfo(DoorSession& s);

// The writers return "" when the file was written (or there was nothing to
// write), else why it was not.
//
// Rewrites the drop file in the layout it was read in (nothing for LOCAL and
// DOOR32); a failure is reported on the local screen, returned for the log,
// and the door still ends.
std::string WriteBackDropFile(DoorSession& s);

}  // namespace fenq
