#pragma once
// The fake twin of a serial device, for tests: a scripted far end, every
// byte the driver wrote, a carrier switch and a record of the settings.
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "platform/serial/serial_device.h"

namespace fenq {

// One port's wire as a test sees it.
struct FakeSerialLine {
  // Far end.
  bool answers = true;   // false: nothing answers at the port
  bool accepts = true;   // false: the device refuses the line settings
  std::string incoming;  // bytes the caller sent, not yet read by the driver
  bool carrier = true;   // DCD
  bool cts = true;
  bool hungUp = false;  // reads and writes fail as after a hangup
  // Bytes the device still takes before it stalls (a full kernel queue).
  std::size_t writeRoom = std::numeric_limits<std::size_t>::max();

  // What the driver did.
  std::string sent;
  // Calls the driver made, each a system call on a real line.
  int writes = 0;
  int reads = 0;
  int statusReads = 0;
  std::optional<LineSettings> settings;
  bool ctsFlow = false;
  bool open = false;
  int opens = 0;
  int restores = 0;
  int resourcesBase = 0;
  int resourcesIrq = 0;
  bool adopted = false;
  int adoptedIn = -1;
  int adoptedOut = -1;
};

class FakeSerialDevice final : public SerialDevice {
 public:
  explicit FakeSerialDevice(FakeSerialLine& line) : line_(line) { line_.open = true; }
  ~FakeSerialDevice() override { Restore(); }

  bool Configure(const LineSettings& settings) override;
  void SetCtsFlow(bool on) override { line_.ctsFlow = on; }
  void SetResources(int baseAddress, int irq) override;
  long Read(char* buffer, std::size_t size) override;
  long Write(const char* buffer, std::size_t size) override;
  bool WaitWritable(int) override { return !line_.hungUp && line_.writeRoom > 0; }
  int ModemLines() override;
  int PollFd() const override { return -1; }
  int WriteFd() const override { return -1; }
  bool HasModemLines() const override { return true; }
  void Restore() override;

 private:
  FakeSerialLine& line_;
  bool restored_ = false;
};

class FakeSerialPorts final : public SerialDeviceOpener {
 public:
  // The wire of port n, made on first use.
  FakeSerialLine& line(int port) { return lines_[port]; }

  std::unique_ptr<SerialDevice> Open(int port) override;
  void AdoptFds(int port, int inFd, int outFd) override;

  // An opener for a driver that forwards to these ports, so the test keeps
  // the lines (and can look at them) after the driver is gone.
  std::unique_ptr<SerialDeviceOpener> Borrow();

 private:
  std::map<int, FakeSerialLine> lines_;
};

}  // namespace fenq
