/*
 * Passes port requests to the session's serial driver, doing nothing without one.
 */
#include "door/session/serial_control.h"

#include "platform/serial/serial_driver.h"

namespace fenq {

void SerialUsePs2Ports(DoorSession& s) {
  if (SerialDriver* driver = s.devices.serial) driver->SerialUsePs2Table();
}

void HandBackSerialPort(DoorSession& s, int port) {
  if (SerialDriver* driver = s.devices.serial) {
    // Flow control is changed while the port is still open.
    driver->SerialCtsFlow(port, false);
    driver->SerialClose(port);
  }
}

}  // namespace fenq
