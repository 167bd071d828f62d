#pragma once
// The door's raw calls on the session's line (s.devices.line, the top of its
// RemoteLine stack, door/line/remote_line.h). They do not look at baudRate
// and do not run the carrier-loss steps; the door's own operations do
// (SendRemote in door/terminal/output.h, CheckCarrier and CarrierDetect in
// door/terminal/carrier.h, RemoteKey in door/terminal/input.h).
#include <string>
#include <string_view>

#include "door/line/remote_line.h"
#include "door/record/door_session.h"

namespace fenq {

// A caller on the line: not local, and the line not lost.
inline bool IsRemote(const DoorSession& s) { return s.line.state == LineState::Remote; }

// Without a line nothing is sent, nothing is received and the carrier counts
// as present.
void RemoteSend(DoorSession& s, std::string_view bytes);
bool RemoteCarrier(DoorSession& s);
int RemoteReceiveCount(DoorSession& s);
std::string RemoteReceive(DoorSession& s, int n);
int RemoteFd(DoorSession& s);

}  // namespace fenq
