#include "door/sysop/port_hold.h"

#include "door/line/remote_line.h"
#include "platform/serial/serial_driver.h"

namespace fenq {

void HoldSerialPort(DoorSession& s, bool on) {
  if (s.line.state != LineState::Remote) return;  // a local session has no port
  // What the caller was last told ("please wait") leaves before the hold.
  if (on && s.devices.line) s.devices.line->Flush();
  if (SerialDriver* driver = s.devices.serial) driver->SerialHold(s.line.comPort, on);
}

}  // namespace fenq
