#pragma once
// What stands behind one driver port: a Linux tty (or the door's standard
// input/output) with a real and a fake twin. The driver owns the buffers and
// the result codes; a device only moves bytes and reports modem lines.
#include <cstddef>
#include <memory>

namespace fenq {

struct LineSettings {
  int bitsPerSecond = 0;
  int dataBits = 8;
  int parity = 0;  // 0 none, 1 odd, 2 even, 3 mark, 4 space
  int stopBits = 1;
};

class SerialDevice {
 public:
  virtual ~SerialDevice() = default;

  // Raw mode at the given speed and framing, DTR and RTS up. False when the
  // device refuses the settings.
  virtual bool Configure(const LineSettings& settings) = 0;
  // Hardware (CTS) flow control of the transmitter.
  virtual void SetCtsFlow(bool on) = 0;
  // Asks the kernel to move the port to this address and IRQ. Best effort:
  // most kernels and most users may not, and the port then stays as it is.
  virtual void SetResources(int baseAddress, int irq) = 0;

  // Never block. Bytes moved, 0 when none can move now, -1 when the far end
  // has gone (the device then reports no carrier).
  virtual long Read(char* buffer, std::size_t size) = 0;
  virtual long Write(const char* buffer, std::size_t size) = 0;

  // Blocks up to timeoutMs until Write can take bytes; false when it cannot
  // (timeout, or the far end has gone).
  virtual bool WaitWritable(int timeoutMs) = 0;

  // The high nibble of a modem status register: CTS 10h, DSR 20h, RI 40h,
  // DCD 80h. A device without modem lines reports DCD while the far end has
  // not hung up.
  virtual int ModemLines() = 0;

  // Descriptor that becomes readable when bytes arrive, -1 when none.
  virtual int PollFd() const = 0;
  // Descriptor that becomes writable when Write can take bytes again, -1
  // when none.
  virtual int WriteFd() const = 0;
  // True when ModemLines() reads real lines (a serial port): they are then
  // worth asking for while the door waits. Without them the carrier is only
  // "the far end is there", which reads and writes find out by themselves.
  virtual bool HasModemLines() const = 0;

  // Gives the port back as found. Output still queued in the kernel is given
  // a short time to leave first. Idempotent; the destructor runs it too.
  virtual void Restore() = 0;
};

// Finds the device behind a port number.
class SerialDeviceOpener {
 public:
  virtual ~SerialDeviceOpener() = default;
  // Null when nothing answers at the port.
  virtual std::unique_ptr<SerialDevice> Open(int port) = 0;
  // From now on the port is the already open pair inFd/outFd (the caller is
  // on the program's standard input and output). The fds are not closed.
  virtual void AdoptFds(int port, int inFd, int outFd) = 0;
};

}  // namespace fenq
