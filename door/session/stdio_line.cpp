#include "door/session/stdio_line.h"

namespace fenq {

void TakeStdioLine(DoorSession& s) {
  if (!s.setup.stdioLine) return;
  // A "COM0:", a speed of 0 or a "LOCAL" line made the reader take the
  // session for a caller at the host's keyboard; on STDIO the caller is on
  // the line, at the speed the file gave when it gave one.
  if (s.line.state != LineState::Remote || s.line.baudRate <= 1)
    s.line.baudRate = s.line.connectSpeed > 1 ? s.line.connectSpeed : kStdioShownSpeed;
  s.line.state = LineState::Remote;
  if (s.line.comPort < 1 || s.line.comPort > 16) s.line.comPort = 1;
}

}  // namespace fenq
