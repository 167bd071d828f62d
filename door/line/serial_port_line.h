#pragma once
// The caller's line on a port of the serial driver: a serial port the door
// opened, or the standard input and output a host handed it (the driver
// adopts the two descriptors; see OpenSerialLine). Text is queued in the
// port's transmit ring and leaves when the door flushes before a wait, or at
// once when the ring is full; what the ring cannot hold waits here behind
// it, in order, for as long as the line takes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "door/line/remote_line.h"

namespace fenq {

class SerialDriver;

class SerialPortLine final : public RemoteLine {
 public:
  // port must be open, or the line has no caller: it sends nothing and
  // reports no carrier.
  SerialPortLine(SerialDriver& driver, int port) : driver_(driver), port_(port) {}

  void Send(std::string_view bytes) override;
  void Flush() override;
  std::size_t Unsent() const override;
  std::uint64_t Taken() const override;
  bool Carrier() override;
  int ReceiveCount() override;
  std::string Receive(int n) override;
  int fd() const override;
  int writeFd() const override;
  int endFd() const override;
  void Wake(short readEvents, short writeEvents) override;

  int port() const { return port_; }

 private:
  // Moves waiting bytes into the ring as far as there is room.
  void FillRing();

  SerialDriver& driver_;
  int port_;
  std::string waiting_;  // behind a full ring
};

}  // namespace fenq
