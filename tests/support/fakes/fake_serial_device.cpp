/*
 * Plays serial ports out of FakeSerialLine records that FakeSerialPorts keeps by port number. A
 * device holds only a reference to its line, so its bytes and counts can still be read once the
 * device is gone. FakeSerialPorts must therefore outlive its devices and the openers it lends.
 */
#include "tests/support/fakes/fake_serial_device.h"

#include <algorithm>
#include <cstring>

#include "platform/serial/serial_codes.h"

namespace fenq {

bool FakeSerialDevice::Configure(const LineSettings& settings) {
  if (!line_.accepts) return false;
  line_.settings = settings;
  return true;
}

void FakeSerialDevice::SetResources(int baseAddress, int irq) {
  line_.resourcesBase = baseAddress;
  line_.resourcesIrq = irq;
}

long FakeSerialDevice::Read(char* buffer, std::size_t size) {
  ++line_.reads;
  if (line_.hungUp) return -1;
  std::size_t n = std::min(size, line_.incoming.size());
  std::memcpy(buffer, line_.incoming.data(), n);
  line_.incoming.erase(0, n);
  return static_cast<long>(n);
}

long FakeSerialDevice::Write(const char* buffer, std::size_t size) {
  ++line_.writes;
  if (line_.hungUp) return -1;
  // With writeRoom at 3, a write of 5 bytes takes 3 and returns 3; the next returns 0, not -1,
  // until the test makes room.
  std::size_t n = std::min(size, line_.writeRoom);
  line_.sent.append(buffer, n);
  line_.writeRoom -= n;
  return static_cast<long>(n);
}

int FakeSerialDevice::ModemLines() {
  ++line_.statusReads;
  if (line_.hungUp) return 0;
  int status = modem_status::kDsr;
  if (line_.cts) status |= modem_status::kCts;
  if (line_.carrier) status |= modem_status::kDcd;
  return status;
}

void FakeSerialDevice::Restore() {
  // The destructor calls this too: the guard counts one restore per device, and keeps a late
  // destructor from marking a reopened line closed.
  if (restored_) return;
  restored_ = true;
  line_.open = false;
  ++line_.restores;
}

std::unique_ptr<SerialDevice> FakeSerialPorts::Open(int port) {
  // Adding ports later leaves this reference good, since std::map does not move its elements.
  FakeSerialLine& l = line(port);
  if (!l.answers) return nullptr;
  ++l.opens;
  return std::make_unique<FakeSerialDevice>(l);
}

void FakeSerialPorts::AdoptFds(int port, int inFd, int outFd) {
  FakeSerialLine& l = line(port);
  l.adopted = true;
  l.adoptedIn = inFd;
  l.adoptedOut = outFd;
  l.answers = true;
}

namespace {
class BorrowedPorts final : public SerialDeviceOpener {
 public:
  explicit BorrowedPorts(FakeSerialPorts& ports) : ports_(ports) {}
  std::unique_ptr<SerialDevice> Open(int port) override { return ports_.Open(port); }
  void AdoptFds(int port, int inFd, int outFd) override { ports_.AdoptFds(port, inFd, outFd); }

 private:
  FakeSerialPorts& ports_;
};
}  // namespace

std::unique_ptr<SerialDeviceOpener> FakeSerialPorts::Borrow() { return std::make_unique<BorrowedPorts>(*this); }

}  // namespace fenq
