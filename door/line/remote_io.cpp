#include "door/line/remote_io.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/serial/serial_driver.h"
#include "platform/serial/serial_ring.h"

// The line in use is s.devices.line when one is set (a test's fake line),
// else the serial driver's port comPort, else none: then nothing is sent,
// nothing is received and the carrier counts as present.

namespace fenq {

namespace {

// A text larger than the transmit ring goes out in slices as room appears.
constexpr std::size_t kSendSlice = 512;
// A line that takes not one slice in this long is given up on for this text;
// the carrier check that follows every send decides what happens next.
constexpr int kStalledLineMs = 60000;

int PortOf(const DoorSession& s) { return static_cast<int>(std::lrint(s.comPort)); }

// Queues all of bytes, waiting for room instead of losing a text that does
// not fit into the free part of the transmit ring.
void DriverSend(DoorSession& s, SerialDriver& driver, std::string_view bytes) {
  int port = PortOf(s);
  while (!bytes.empty()) {
    int free = driver.TransmitFree(port);
    if (free < 0) return;  // the port is not open: there is no one to send to
    if (free == 0) {
      if (!s.devices.clock) return;
      if (!driver.WaitTransmitRoom(port, std::min(bytes.size(), kSendSlice), *s.devices.clock, kStalledLineMs)) return;
      continue;
    }
    std::size_t n = std::min(bytes.size(), static_cast<std::size_t>(free));
    if (driver.SerialSend(port, bytes.substr(0, n)) != serial_result::kOk) return;
    bytes.remove_prefix(n);
  }
}

}  // namespace

void RemoteSend(DoorSession& s, std::string_view bytes) {
  if (bytes.empty()) return;
  if (RemoteLine* line = s.devices.line)
    line->Send(bytes);
  else if (SerialDriver* driver = s.devices.serial)
    DriverSend(s, *driver, bytes);
}

bool RemoteCarrier(DoorSession& s) {
  if (RemoteLine* line = s.devices.line) return line->Carrier();
  if (SerialDriver* driver = s.devices.serial) {
    int status = driver->SerialModemStatus(PortOf(s));
    // A port that is not open (-7) has no caller on it.
    return status >= 0 && (status & 0x80) != 0;
  }
  return true;
}

int RemoteReceiveCount(DoorSession& s) {
  if (RemoteLine* line = s.devices.line) return line->ReceiveCount();
  if (SerialDriver* driver = s.devices.serial) return std::max(0, driver->SerialReceiveCount(PortOf(s)));
  return 0;
}

std::string RemoteReceive(DoorSession& s, int n) {
  if (RemoteLine* line = s.devices.line) return line->Receive(n);
  if (SerialDriver* driver = s.devices.serial) return driver->SerialReceive(PortOf(s), n);
  return std::string();
}

int RemoteFd(DoorSession& s) {
  if (RemoteLine* line = s.devices.line) return line->fd();
  if (SerialDriver* driver = s.devices.serial) return driver->PollFd(PortOf(s));
  return -1;
}

bool RemoteSending(DoorSession& s) {
  if (s.devices.line) return false;  // a test's line takes everything at once
  SerialDriver* driver = s.devices.serial;
  if (!driver) return false;
  int room = driver->TransmitFree(PortOf(s));
  return room >= 0 && static_cast<std::size_t>(room) < SerialRing::kCapacity;
}

}  // namespace fenq
