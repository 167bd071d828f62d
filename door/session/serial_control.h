#pragma once
// The session's calls on the serial driver beyond sending and receiving
// (those go through door/terminal/remote_io.h): the PS/2 port table at the
// start, and handing the port back at the end. The sysop's shell holds the
// port (door/sysop/port_hold.h).
#include "door/record/door_session.h"

namespace fenq {

// Switches the driver to its PS/2 port table (the PS2 option).
void SerialUsePs2Ports(DoorSession& s);
// Gives the port back as found: CTS flow off, then the port closed with its
// registers (and so DTR) as before the door started. The call is not dropped.
void HandBackSerialPort(DoorSession& s, int port);

}  // namespace fenq
