/*
 * Forwards sends, receives and carrier checks to s.devices.line, which is read anew on each call,
 * so a change of line takes effect with the next one.
 */
#include "door/terminal/remote_io.h"

namespace fenq {

void RemoteSend(DoorSession& s, std::string_view bytes) {
  if (bytes.empty()) return;
  if (RemoteLine* line = s.devices.line) line->Send(bytes);
}

bool RemoteCarrier(DoorSession& s) {
  RemoteLine* line = s.devices.line;
  return line == nullptr || line->Carrier();
}

int RemoteReceiveCount(DoorSession& s) {
  RemoteLine* line = s.devices.line;
  return line ? line->ReceiveCount() : 0;
}

std::string RemoteReceive(DoorSession& s, int n) {
  RemoteLine* line = s.devices.line;
  return line ? line->Receive(n) : std::string();
}

int RemoteFd(DoorSession& s) {
  RemoteLine* line = s.devices.line;
  // -1 is no valid descriptor, so it marks the missing line.
  return line ? line->fd() : -1;
}

}  // namespace fenq
