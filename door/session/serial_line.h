#pragma once
#include <cstdint>
#include <string_view>

#include "door/line/line_stages.h"
#include "door/record/door_session.h"

namespace fenq {

// What the session's line carries, from the TELNET, NOTELNET and UTF8
// options and DOOR32.SYS's comm type (door/line/line_stages.h).
LineStages StagesOf(const DoorSession& s);

// Opens the caller's line for the session, or ends the program with a
// message. With s.devices.lines given, the session's line stack is built on
// the open port and becomes s.devices.line.
void OpenSerialLine(DoorSession& s, std::string_view irqOption, std::string_view addrOption);
// The driver's speed code for a line speed: the low 16 bits as a signed
// number, except 38400 (-384), 57600 (-576), 76800 (-768), 115200 (-1152).
int SerialSpeedCode(std::int32_t baudRate);

}  // namespace fenq
