#include "door/line/stdio_line.h"

namespace fenq {

void TakeStdioLine(DoorSession& s) {
  if (!s.stdioLine) return;
  // A "COM0:", a speed of 0 or a "LOCAL" line made the reader take the
  // session for a caller at the host's keyboard; on STDIO the caller is on
  // the line. 1 is the local marker itself, never a speed.
  if (s.baudRate <= 1) s.baudRate = s.connectSpeed > 1 ? s.connectSpeed : kStdioShownSpeed;
  if (s.comPort < 1 || s.comPort > 16) s.comPort = 1;
}

}  // namespace fenq
