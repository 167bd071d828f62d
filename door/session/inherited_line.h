#pragma once
// The caller's line when the host hands it over already open, instead of
// a port for the door to open: standard input and output (the STDIO option),
// or the descriptor DOOR32.SYS names (comm type 1, a tty; 2, a socket). The
// serial driver adopts these descriptors; this is the one place that says
// which they are.
#include <optional>
#include <string>

#include "door/record/door_session.h"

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
// (or a local session), else what is wrong with them. Comm type 2 is the
// caller's socket, 1 a terminal (a serial port, a host's pty), each open for
// reading and writing: a regular file, a pipe or a device given there would
// have its bytes read as keys and the door's screens written into it. The
// handle is made close-on-exec, so a program the door starts never holds
// the caller's line.
std::string TakeDoor32Line(const DoorSession& s);

// True when the DOOR32.SYS handle reaches a caller at all: a socket or a
// terminal the door may write to, not the sysop's console, even one of the
// wrong kind for its comm type. Where a start-up failure can tell the
// caller so; a file or a pipe is never written to.
bool Door32HandleReachesCaller(const DoorSession& s);

}  // namespace fenq
