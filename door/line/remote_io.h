#pragma once
// The door's one seam to the caller's line. Everything the door sends to or
// reads from the caller passes through these calls, so the serial driver (or a
// test's fake line) plugs in here and nowhere else.
//
// These are the raw line operations: they do not look at baudRate and do not
// run the carrier-loss steps. The door's own operations (SendRemote,
// CheckCarrier in door/terminal/output.h; CarrierDetect, RemoteKey in door/terminal/input.h) do.
#include <string>
#include <string_view>

#include "door/session/door_session.h"

namespace fenq {

// A line to the caller. The serial driver stands behind one; tests use
// FakeLine (door/line/fake_line.h).
class RemoteLine {
 public:
  virtual ~RemoteLine() = default;
  // Queues bytes for the caller, in order. Waits for room rather than drop a
  // text that does not fit into the transmit buffer.
  virtual void Send(std::string_view bytes) = 0;
  // True while the far end is there (the modem's carrier).
  virtual bool Carrier() = 0;
  // Bytes received and waiting to be read.
  virtual int ReceiveCount() = 0;
  // Takes up to n waiting bytes, oldest first.
  virtual std::string Receive(int n) = 0;
  // File descriptor to wait on for received bytes, -1 when there is none.
  virtual int fd() const { return -1; }
};

// A session is remote unless baudRate is 1.
inline bool IsRemote(const DoorSession& s) { return s.baudRate != 1; }

// The line in use: s.devices.line when set, else the serial driver's port
// comPort, else none (nothing is sent, the carrier counts as present).
void RemoteSend(DoorSession& s, std::string_view bytes);
bool RemoteCarrier(DoorSession& s);
int RemoteReceiveCount(DoorSession& s);
std::string RemoteReceive(DoorSession& s, int n);
int RemoteFd(DoorSession& s);
// True while bytes queued for the caller still wait for the line to take
// them (a slow modem, a full kernel queue).
bool RemoteSending(DoorSession& s);

}  // namespace fenq
