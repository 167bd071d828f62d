#pragma once
// The sysop's console as InputLine serves it while it waits: the chat and
// the function keys. The door's own desk is door/sysop/sysop_console.h,
// which start-up hands in (DoorDevices::sysop); a session without one (a
// test's) serves no sysop keys, and InputLine passes them over.
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

struct InputLineState;

class SysopDesk {
 public:
  virtual ~SysopDesk() = default;
  // F10 outside a chat: the chat starts inside the wait.
  virtual void StartChat(DoorSession& s, InputLineState& st) = 0;
  // ESC in a chat: it ends, and the wait goes on.
  virtual void EndChat(DoorSession& s, InputLineState& st) = 0;
  // The chat's line has reached column 79: its last word goes on the next.
  virtual void WordWrap(DoorSession& s) = 0;
  // Any other key of the local keyboard's extended ones (a NUL and a scan
  // code); deadline, the wait's inactivity deadline, may move on.
  virtual void Key(DoorSession& s, std::string_view key, double& deadline) = 0;
};

}  // namespace fenq
