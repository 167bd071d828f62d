#include "door/line/serial_control.h"

#include <cmath>

#include "door/line/remote_line.h"
#include "platform/serial/serial_driver.h"

namespace fenq {

namespace {

int PortOf(const DoorSession& s) { return static_cast<int>(std::lrint(s.line.comPort)); }

}  // namespace

void SerialUsePs2Ports(DoorSession& s) {
  if (SerialDriver* driver = s.devices.serial) driver->SerialUsePs2Table();
}

void HoldSerialPort(DoorSession& s, bool on) {
  if (s.line.state != LineState::Remote) return;  // a local session has no port
  // What the caller was last told ("please wait") leaves before the hold.
  if (on && s.devices.line) s.devices.line->Flush();
  if (SerialDriver* driver = s.devices.serial) driver->SerialHold(PortOf(s), on);
}

void HandBackSerialPort(DoorSession& s, int port) {
  if (SerialDriver* driver = s.devices.serial) {
    driver->SerialCtsFlow(port, false);
    driver->SerialClose(port);
  }
}

}  // namespace fenq
