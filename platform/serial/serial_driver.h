#pragma once
// The serial driver: numbered ports 1-16 with integer result codes (see
// serial_codes.h), two ports open at most, an 8192-byte receive and transmit
// ring per open port. Linux gives no interrupt to a program, so every
// operation of the driver's contract (the Serial... calls) first runs
// Service(), which moves bytes between the devices and the rings without
// blocking. The door's line uses the quieter operations further down
// instead, and moves the bytes from its own waits, which poll PollFd(port)
// and WriteFd(port).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/serial/serial_codes.h"
#include "platform/serial/serial_device.h"
#include "platform/serial/serial_port_table.h"
#include "platform/serial/serial_ring.h"

namespace fenq {

class Clock;

// What an open port is set to, for status displays and tests.
struct SerialPortState {
  int port = 0;
  int speedCode = 0;
  int divisor = 0;
  int lineControl = 0;
  int baseAddress = 0;
  int irq = 0;
  bool ctsFlow = false;
  bool hold = false;
  bool transmitterBlocked = false;
};

class SerialDriver {
 public:
  // Ports are the Linux devices of the current folder (RealSerialPorts).
  SerialDriver();
  explicit SerialDriver(std::unique_ptr<SerialDeviceOpener> opener);
  // Closes every port still open, as SerialClose does: the port is given back
  // however the program ends.
  ~SerialDriver();
  SerialDriver(const SerialDriver&) = delete;
  SerialDriver& operator=(const SerialDriver&) = delete;

  // Table entry of port 1-16: 0, -1 bad port, -14 IRQ above 15.
  int SerialSetResources(int port, int baseAddress, int irq);
  int SerialUsePs2Table();
  const SerialPortEntry& PortTableEntry(int port) const { return table_.entry(port); }

  // Checks in this order: port (-1), a free slot (-26), something answers at
  // the port (-9), speed code (-2), parity (-3), stop bits (-4), data bits
  // (-5). Opening a port that is open already sets it anew in its slot.
  int SerialOpen(int port, int speedCode, int parity, int stopBits, int dataBits);
  int SerialCtsFlow(int port, bool on);
  // Output still queued is given a few seconds to leave; then the device is
  // given back as found. 0, -7 when the port was not open.
  int SerialClose(int port);

  // Queues all of text: 0, -7 not open, -8 when it does not fit into the free
  // part of the transmit ring (nothing is queued then).
  int SerialSend(int port, std::string_view text);
  // Bytes held in the receive ring (-7 when not open).
  int SerialReceiveCount(int port);
  // Up to n bytes, oldest first ("" when the port is not open).
  std::string SerialReceive(int port, int n, int* result = nullptr);
  // The modem status byte as last seen, bit 7 = carrier (-7 when not open).
  int SerialModemStatus(int port);
  // On hold the port is left alone: nothing is read or written.
  int SerialHold(int port, bool on);

  // Moves bytes for every open port; never blocks.
  void Service();
  // Descriptor to poll() for the port's input; -1 when there is nothing to
  // wait for (not open, on hold, receive ring full, far end gone).
  int PollFd(int port) const;
  // Free room in the transmit ring after a service (-7 when not open).
  int TransmitFree(int port);
  // Waits, in short polls through clock, until size bytes fit into the
  // transmit ring. False when the time runs out, the port is not open or
  // the carrier is gone.
  bool WaitTransmitRoom(int port, std::size_t size, Clock& clock, int timeoutMs);
  // Waits likewise until the transmit ring is empty.
  bool WaitTransmitDrained(int port, Clock& clock, int timeoutMs);

  // The door's line (door/line/serial_port_line.h) works through these
  // instead of the operations above, which look at the device every time.
  // Each does only what it says, so a text queued costs no system call and
  // a wait of the door only the few it needs. -1 for a bad port and -7 for
  // one that is not open, as above; a port on hold is left alone.
  //
  // Queues as much of text as fits into the transmit ring, behind what is
  // there, and starts nothing: it leaves at Transmit. Bytes queued.
  int Queue(int port, std::string_view text);
  // Hands queued bytes to the device as far as it takes them now, without
  // waiting: one write while the ring holds them in one piece. Bytes taken.
  int Transmit(int port);
  // Reads what the device holds into the receive ring. Bytes read.
  int TakeIn(int port);
  // Renews the modem status from a device with modem lines (a serial port);
  // one without them (a pty, a pipe) has its carrier from reads and writes,
  // which find the far end gone. The status after it.
  int RenewModemStatus(int port);
  // The rest never touch the device.
  int ReceiveHeld(int port) const;
  std::string TakeReceived(int port, int n);
  // The modem status as last seen; its delta bits are left as they are.
  int ModemStatusSeen(int port) const;
  int TransmitHeld(int port) const;
  // Bytes the device has taken from the transmit ring since the port opened.
  std::uint64_t Transmitted(int port) const;
  // Descriptor that becomes writable when the device can take bytes again,
  // -1 when there is none (not open, on hold, far end gone).
  int WriteFd(int port) const;
  // Descriptor whose poll() shows the far end's going even while PollFd is
  // -1 for a full receive ring; -1 when there is none (not open, on hold,
  // far end gone).
  int EndFd(int port) const;
  // poll() reported the far end gone (a hang-up, an error, a socket's peer
  // that shut its side): reads on to the end, keeping what came before it
  // as far as the receive ring holds it. The read that finds the end drops
  // the carrier; a full ring, where no read looks any more, does too.
  void NoteHangUp(int port);

  bool IsOpen(int port) const { return FindSlot(port) != nullptr; }
  // Null when the port is not open.
  const SerialPortState* PortState(int port) const;

  // The STDIO option: port is the already open pair inFd/outFd from now on.
  void SerialAdoptFds(int port, int inFd, int outFd) { opener_->AdoptFds(port, inFd, outFd); }

 private:
  struct Slot {
    bool open = false;
    SerialPortState state;
    std::unique_ptr<SerialDevice> device;
    SerialRing receive;
    SerialRing transmit;
    int modemStatus = 0;
    std::uint64_t transmitted = 0;
  };

  Slot* FindSlot(int port);
  const Slot* FindSlot(int port) const;
  Slot* FreeSlot();
  void ServiceSlot(Slot& slot);
  int ReceiveSlot(Slot& slot);
  // always: ask even a device without modem lines (the operations above do).
  void RenewModemSlot(Slot& slot, bool always);
  int TransmitSlot(Slot& slot);
  void LoseCarrier(Slot& slot);
  void CloseSlot(Slot& slot);
  bool WaitFor(int port, Clock& clock, int timeoutMs, std::size_t wantedRoom);

  std::unique_ptr<SerialDeviceOpener> opener_;
  SerialPortTable table_;
  std::array<Slot, kSerialSlotCount> slots_;
};

}  // namespace fenq
