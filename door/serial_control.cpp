#include "door/serial_control.h"

// SERIAL DRIVER SEAM: platform/serial_driver.h is not part of the tree yet.
// Until it is, these calls have no port to act on and do nothing. When the
// driver arrives they call s.devices.serial (SerialUsePs2Table, SerialHold,
// SerialCtsFlow and SerialClose) and nothing else in the door changes.

namespace fenq {

void SerialUsePs2Ports(DoorSession&) {}

void HoldSerialPort(DoorSession&, bool) {}

void HandBackSerialPort(DoorSession&, int) {}

}  // namespace fenq
