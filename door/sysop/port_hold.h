#pragma once
// The caller's port held while the sysop's shell has the console.
#include "door/record/door_session.h"

namespace fenq {

// Puts the caller's port (comPort) on hold or releases it.
void HoldSerialPort(DoorSession& s, bool on);

}  // namespace fenq
