#pragma once
// The door's calls on the serial driver beyond sending and receiving (those
// go through door/line/remote_io.h): the PS/2 port table, holding the port while
// the sysop's shell runs, and handing the port back at the end.
#include "door/record/door_session.h"

namespace fenq {

// Switches the driver to its PS/2 port table (the PS2 option).
void SerialUsePs2Ports(DoorSession& s);
// Puts the caller's port (comPort) on hold or releases it.
void HoldSerialPort(DoorSession& s, bool on);
// Gives the port back as found: CTS flow off, then the port closed with its
// registers (and so DTR) as before the door started. The call is not dropped.
void HandBackSerialPort(DoorSession& s, int port);

}  // namespace fenq
