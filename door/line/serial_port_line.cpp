#include "door/line/serial_port_line.h"

#include <poll.h>

#include <algorithm>

#include "platform/serial/serial_codes.h"
#include "platform/serial/serial_driver.h"

namespace fenq {

void SerialPortLine::Send(std::string_view bytes) {
  // Behind bytes that already wait, so the order holds.
  if (!waiting_.empty()) {
    waiting_.append(bytes);
    return;
  }
  while (!bytes.empty()) {
    int queued = driver_.Queue(port_, bytes);
    if (queued < 0) return;  // the port is not open: there is nobody to send to
    bytes.remove_prefix(static_cast<std::size_t>(queued));
    if (bytes.empty()) return;
    // The ring is full: it goes to the device now, as far as the device
    // takes it, and what is left waits here until the line moves.
    if (driver_.Transmit(port_) <= 0) break;
  }
  waiting_.append(bytes);
}

void SerialPortLine::FillRing() {
  if (waiting_.empty()) return;
  int queued = driver_.Queue(port_, waiting_);
  if (queued > 0) waiting_.erase(0, static_cast<std::size_t>(queued));
}

void SerialPortLine::Flush() {
  for (;;) {
    FillRing();
    if (driver_.Transmit(port_) <= 0 || waiting_.empty()) return;
  }
}

std::size_t SerialPortLine::Unsent() const {
  return static_cast<std::size_t>(std::max(0, driver_.TransmitHeld(port_))) + waiting_.size();
}

std::uint64_t SerialPortLine::Taken() const { return driver_.Transmitted(port_); }

bool SerialPortLine::Carrier() {
  int status = driver_.ModemStatusSeen(port_);
  // A port that is not open (-7) has no caller on it.
  return status >= 0 && (status & modem_status::kDcd) != 0;
}

int SerialPortLine::ReceiveCount() { return std::max(0, driver_.ReceiveHeld(port_)); }

std::string SerialPortLine::Receive(int n) { return driver_.TakeReceived(port_, n); }

int SerialPortLine::fd() const { return driver_.PollFd(port_); }

int SerialPortLine::writeFd() const { return driver_.WriteFd(port_); }

int SerialPortLine::endFd() const { return driver_.EndFd(port_); }

void SerialPortLine::Wake(short readEvents, short writeEvents) {
  // A device without descriptors (a test's) is looked at after every wait;
  // a real one only when poll() said so. A hang-up shows as POLLHUP or
  // POLLERR (POLLRDHUP on a socket), and the read then finds the far end
  // gone. While the door takes no input it polls for the end alone (no
  // POLLIN): then the end is read for at once, whatever input comes first.
  if (readEvents != 0 || fd() < 0) driver_.TakeIn(port_);
  if ((readEvents & (POLLHUP | POLLERR | POLLRDHUP)) != 0 && (readEvents & POLLIN) == 0) driver_.NoteHangUp(port_);
  driver_.RenewModemStatus(port_);
  if (Unsent() > 0 && (writeEvents != 0 || writeFd() < 0)) Flush();
}

}  // namespace fenq
