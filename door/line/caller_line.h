#pragma once
// The caller's line as the drop file (or the local login) describes it and
// start-up opens it: whether the caller is remote, the speeds, the port.
#include <cstdint>
#include <string>

namespace fenq {

// Local: the caller is at this machine's keyboard (LOCAL, a host's COM0 or
// a "Local" speed); nothing goes to a line and no port is opened. Remote: a
// caller on the line. Lost: the line was remote and is gone (a carrier
// loss, a hang-up, a dead line, the host's signal); from then on the session
// is local, and its closing runs without pauses.
enum class LineState { Local, Remote, Lost };

// The speed a line the host handed over (STDIO, DOOR32.SYS) shows when its
// drop file gives none.
inline constexpr std::int32_t kStdioShownSpeed = 38400;

struct CallerLine {
  LineState state = LineState::Local;
  // The speed the port is opened at (LOCKED: replaces it), shown to the
  // sysop and in the log.
  std::int32_t baudRate = 0;
  // The caller's connect speed as the drop file gives it (0 in the local
  // login).
  std::int32_t connectSpeed = 0;
  std::string comName;  // "COMn:" where the layout names a port
  int comPort = 0;      // the driver's port number, 1-16; 0 for none
  int dataBits = 8;     // 8 (no parity) or 7 (even parity)
  // DOOR32.SYS's line: comm type 0 local, 1 serial, 2 telnet; the handle is
  // a descriptor the door inherited from its host (-1 when none was given).
  // With STDIO both are only what the host wrote: the line is standard I/O.
  int commType = 0;
  int commHandle = -1;
  // The host's SIGHUP or SIGTERM that ended the line (the log names it), 0
  // when the line itself closed or died.
  int lostSignal = 0;
};

}  // namespace fenq
