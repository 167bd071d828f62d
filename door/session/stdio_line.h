#pragma once
// The STDIO option of today's Linux BBS hosts: the caller is already on the
// door's standard input and output (a pty or socket the host set up, telnet
// handled by the host), and the drop file's port and speed lines describe no
// real port ("COM1:" and 38400 for a telnet caller, sometimes "COM0:" and 0).
#include "door/record/door_session.h"

namespace fenq {

// After a drop file was read: a STDIO session is remote whatever the file's
// port and speed say. baudRate keeps the file's speed, or kStdioShownSpeed
// when it gives none; a port outside 1-16 becomes port 1, which stands for
// standard input and output.
void TakeStdioLine(DoorSession& s);

}  // namespace fenq
