#pragma once
// The caller's line when the host hands it over already open, instead of
// a port for the door to open: standard input and output (the STDIO option),
// or the descriptor DOOR32.SYS names (comm type 1, a tty; 2, a socket). The
// serial driver adopts these descriptors; this is the one place that says
// which they are.
#include <optional>
#include <string>

#include "door/session/door_session.h"

namespace fenq {

struct InheritedFds {
  int in = -1;
  int out = -1;
};

// The descriptors of the session's line, or none when the door opens a port
// itself (or the session is local). STDIO wins over what DOOR32.SYS says: a
// host that starts the door on standard I/O writes comm type 0 or 2 with a
// handle of 0 or -1 there.
std::optional<InheritedFds> InheritedLine(const DoorSession& s);

// True when two descriptors are one open file or device: the same pty
// reached as standard input and as standard error, one socket twice.
bool SameOpenFile(int a, int b);

// True when the line is a DOOR32.SYS descriptor (not STDIO, not local).
bool Door32Line(const DoorSession& s);

// After DOOR32.SYS was read: "" when its comm type and handle make a line
// (or a local session), else what is wrong with them. The handle is made
// close-on-exec, so a program the door starts never holds the caller's line.
std::string TakeDoor32Line(const DoorSession& s);

}  // namespace fenq
