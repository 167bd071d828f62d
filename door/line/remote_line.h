#pragma once
// The door's one seam to the caller: everything it sends to or reads from the
// caller, and the carrier it watches, pass through a RemoteLine.
//
// Design. A line is a stack. At the bottom sits the line that reaches the
// caller: a serial port of the driver, the standard input and output a host
// hands over (the same driver port with the two descriptors adopted), or any
// other transport that moves bytes, such as a socket. Above it sit stages,
// each a RemoteLine that wraps the one below (LineFilter): a stage may change
// the bytes on their way in (FilterInput) or out (Send), answer the far end
// by itself through the line below, or watch the line (DeadLineWatch); all
// else it hands down. A new transport is a new bottom line; a new treatment
// of the bytes (a protocol such as telnet, a character encoding) is a new
// stage. The door only ever talks to the top of the stack through this
// interface, so none of its operations knows which line or which stages are
// there, and a test's FakeLine takes the same place.
//
// Time. Send queues and returns at once; the door hands queued bytes on with
// Flush just before it waits, and the wait itself watches fd() for input (or
// endFd() for the line's end alone) and, while bytes are left, writeFd() for
// room. What the wait saw comes back through Wake. So printing a screen
// costs no system call, the screen leaves in one write, and a line that
// takes nothing never holds the door up.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fenq {

class RemoteLine {
 public:
  virtual ~RemoteLine() = default;

  // Queues bytes for the caller, in order, and returns at once. Nothing is
  // dropped: what does not fit the line's own queue waits behind it.
  virtual void Send(std::string_view bytes) = 0;
  // Hands queued bytes to the device, as many as it takes now, without
  // waiting. The door calls it before every wait.
  virtual void Flush() {}
  // Bytes queued that the device has not taken yet.
  virtual std::size_t Unsent() const { return 0; }
  // Bytes the device has taken since the line opened: grows while the line
  // moves.
  virtual std::uint64_t Taken() const { return 0; }

  // True while the far end is there (the modem's carrier), as last seen:
  // asking costs nothing, the waits keep it current.
  virtual bool Carrier() = 0;
  // Bytes received and waiting to be read.
  virtual int ReceiveCount() = 0;
  // Takes up to n waiting bytes, oldest first.
  virtual std::string Receive(int n) = 0;

  // Descriptor the door's wait polls for input, -1 when there is none.
  virtual int fd() const { return -1; }
  // Descriptor it polls for room while Unsent() is not 0, -1 when none.
  virtual int writeFd() const { return -1; }
  // Descriptor the wait watches for the far end's going (POLLHUP, POLLERR,
  // a socket's POLLRDHUP) while fd() is -1 because no input is taken now
  // (the door's buffers are full, or the caller's output is over its
  // bound): a hang-up shows at once even then. -1 when there is none.
  virtual int endFd() const { return fd(); }
  // After every wait of the door, with the events poll() gave fd() (or
  // endFd()) and writeFd() (0 for none, and always 0 on a test's clock):
  // takes in what came, notes a far end that went, hands on more output.
  virtual void Wake(short readEvents, short writeEvents) {
    (void)readEvents;
    (void)writeEvents;
  }
};

}  // namespace fenq
