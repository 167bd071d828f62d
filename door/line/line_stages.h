#pragma once
// What the caller's line carries besides the door's own bytes, and so which
// stages start-up puts on its stack (door/line/line_stack.h; the session's
// options and drop file give them, door/session/serial_line.h).
//
// Telnet. A line declared telnet gets the telnet stage: the telnet commands
// taken out of the caller's bytes, every 255 sent doubled, the client's
// requests answered. Declared by the TELNET option (any line: a bare TCP
// listener's socket on standard I/O, a host's bridge that passes telnet
// through), and by DOOR32.SYS comm type 2: hosts that hand a native door the
// caller's own socket have negotiated with the client already and leave the
// telnet to the door. Only TELNET makes the door propose character mode
// itself; a comm type 2 socket's client is in it already. Synchronet's
// DOOR32.SYS socket is the exception: a loopback passthru with the telnet
// already taken out and 255 doubled by the host, where a second doubling
// would show every 255 twice. NOTELNET says so: a comm type 2 socket then
// carries the bytes as they are.
//
// UTF-8. The UTF8 option: the caller's terminal speaks UTF-8, so what the
// door sends in code page 437 is turned into Unicode characters on the way
// out, and each character the caller types back into one key.
namespace fenq {

struct LineStages {
  bool telnet = false;     // the telnet stage
  bool negotiate = false;  // ... which proposes character mode at the start
  bool utf8 = false;       // the UTF-8 stage
};

}  // namespace fenq
