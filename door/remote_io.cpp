#include "door/remote_io.h"

// SERIAL DRIVER SEAM: platform/serial_driver.h is not part of the tree yet.
// Until it is, a session without a fake line has no line at all: nothing is
// sent, nothing is received and the carrier counts as present. When the
// driver arrives, LineOf() hands out an adapter around s.devices.serial for
// port comPort and nothing else in the door changes.

namespace fenq {

namespace {

RemoteLine* LineOf(DoorSession& s) { return s.devices.line; }

}  // namespace

void RemoteSend(DoorSession& s, std::string_view bytes) {
  if (bytes.empty()) return;
  if (RemoteLine* line = LineOf(s)) line->Send(bytes);
}

bool RemoteCarrier(DoorSession& s) {
  RemoteLine* line = LineOf(s);
  return line ? line->Carrier() : true;
}

int RemoteReceiveCount(DoorSession& s) {
  RemoteLine* line = LineOf(s);
  return line ? line->ReceiveCount() : 0;
}

std::string RemoteReceive(DoorSession& s, int n) {
  RemoteLine* line = LineOf(s);
  return line ? line->Receive(n) : std::string();
}

int RemoteFd(DoorSession& s) {
  RemoteLine* line = LineOf(s);
  return line ? line->fd() : -1;
}

}  // namespace fenq
