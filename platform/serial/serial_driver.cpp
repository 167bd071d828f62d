/*
 * Moves bytes between callers and up to two open ports, each a slot with a device, a receive ring,
 * a transmit ring and a gathered modem status. The Serial calls on an open port mostly run a full
 * service pass: read, renew the modem lines, then write. A second group (Queue, Transmit, TakeIn,
 * RenewModemStatus and the plain queries) does one of these steps or none, for a caller that waits
 * on the descriptors itself. Hold stops device traffic in both groups while the rings keep their
 * bytes. SerialOpen must come first, and closing sends what it can before it restores the device.
 */
#include "platform/serial/serial_driver.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/serial/serial_real_ports.h"

namespace fenq {

using namespace serial_result;

namespace {

bool ValidPort(int port) { return port >= 1 && port <= kSerialPortCount; }

// Output left in the ring at close gets this many chances of 10 ms each to
// reach the device: the caller should see the door's last words.
constexpr int kCloseFlushPasses = 300;
constexpr int kCloseFlushWaitMs = 10;
constexpr int kWaitPollMs = 10;

// The clock restarts at midnight, so a smaller reading counts as the next day: from 86399.5 to
// 0.25 gives 86400.25 - 86399.5, or 750 ms. This holds for waits shorter than a day.
double ElapsedMs(double startSeconds, const Clock& clock) {
  double now = clock.SecondsSinceMidnight();
  if (now < startSeconds) now += 86400;  // the wait ran across midnight
  return (now - startSeconds) * 1000.0;
}

}  // namespace

SerialDriver::SerialDriver() : SerialDriver(std::make_unique<RealSerialPorts>()) {}

SerialDriver::SerialDriver(std::unique_ptr<SerialDeviceOpener> opener) : opener_(std::move(opener)) {}

// Ports still open are closed as SerialClose would, so their waiting output gets its flush and the
// devices are restored.
SerialDriver::~SerialDriver() {
  for (Slot& slot : slots_)
    if (slot.open) CloseSlot(slot);
}

// Changes only the table. A port that is already open keeps its address and IRQ until SerialOpen
// reads the entry again.
int SerialDriver::SerialSetResources(int port, int baseAddress, int irq) {
  return table_.SetResources(port, baseAddress, irq);
}

int SerialDriver::SerialUsePs2Table() {
  table_.UsePs2Table();
  return kOk;
}

SerialDriver::Slot* SerialDriver::FindSlot(int port) {
  for (Slot& slot : slots_)
    if (slot.open && slot.state.port == port) return &slot;
  return nullptr;
}

const SerialDriver::Slot* SerialDriver::FindSlot(int port) const {
  for (const Slot& slot : slots_)
    if (slot.open && slot.state.port == port) return &slot;
  return nullptr;
}

SerialDriver::Slot* SerialDriver::FreeSlot() {
  for (Slot& slot : slots_)
    if (!slot.open) return &slot;
  return nullptr;
}

// The checks run in a fixed order that decides which code a caller sees: port number, free slot,
// device, then speed, parity, stop bits and data bits. A missing device therefore gives kNoUart
// even when the speed is bad too. The slot is written only after Configure succeeds, so a refused
// reopen leaves the open port's slot and rings as they were.
int SerialDriver::SerialOpen(int port, int speedCode, int parity, int stopBits, int dataBits) {
  if (!ValidPort(port)) return kBadPort;
  // A second open of the same port keeps its slot and the state saved at the
  // first open, which is what closing must give back.
  Slot* slot = FindSlot(port);
  bool reopen = slot != nullptr;
  if (!slot) slot = FreeSlot();
  if (!slot) return kTwoPortsOpen;

  std::unique_ptr<SerialDevice> device;
  if (!reopen) {
    // Held in a local until everything is accepted: an early return destroys it, which restores
    // the port and leaves the slot free.
    device = opener_->Open(port);
    if (!device) return kNoUart;
  }
  if (SpeedCodeBitsPerSecond(speedCode) == 0) return kBadSpeed;
  if (parity < 0 || parity > 4) return kBadParity;
  if (stopBits != 1 && stopBits != 2) return kBadStopBits;
  if (dataBits < 5 || dataBits > 8) return kBadDataBits;

  SerialDevice& dev = reopen ? *slot->device : *device;
  LineSettings settings{SpeedCodeBitsPerSecond(speedCode), dataBits, parity, stopBits};
  if (!dev.Configure(settings)) return kNoUart;  // the device gives back what it saved
  const SerialPortEntry& entry = table_.entry(port);
  // The device is asked to move only when the table entry was set explicitly; otherwise the
  // entry's values are just recorded in the state below.
  if (entry.explicitResources) dev.SetResources(entry.baseAddress, entry.irq);

  if (!reopen) slot->device = std::move(device);
  // A reopen starts afresh as well: hold and flow control return to their defaults, and bytes left
  // in either ring are discarded.
  slot->state = SerialPortState{};
  slot->state.port = port;
  slot->state.speedCode = speedCode;
  // Code -384 stands for 38400 bit/s and gives 115200 / 38400 = 3.
  slot->state.divisor = SpeedCodeDivisor(speedCode);
  // Even parity, 1 stop bit and 7 data bits give 18h | 0 | 2 = 1Ah. The range checks above keep
  // the parity index inside its table.
  slot->state.lineControl = LineControlByte(parity, stopBits, dataBits);
  slot->state.baseAddress = entry.baseAddress;
  slot->state.irq = entry.irq;
  slot->receive.Clear();
  slot->transmit.Clear();
  // Starting from zero, lines that are already up count as changes: CTS, DSR and DCD up (B0h) are
  // first reported as BBh.
  slot->modemStatus = 0;
  slot->open = true;
  // The modem lines as the port stands; bytes already waiting are read at
  // the first service or wait, as any others.
  RenewModemSlot(*slot, true);
  return kOk;
}

int SerialDriver::SerialCtsFlow(int port, bool on) {
  if (!ValidPort(port)) return kBadPort;
  Slot* slot = FindSlot(port);
  if (!slot) return kNotOpen;
  slot->state.ctsFlow = on;
  slot->device->SetCtsFlow(on);
  // Flow control only gates what waits to be sent.
  if (!slot->transmit.empty()) ServiceSlot(*slot);
  return kOk;
}

// Flushes, then restores. The slot must stay marked open during the flush, because ServiceSlot
// ignores a closed one.
void SerialDriver::CloseSlot(Slot& slot) {
  // A held port would skip every service pass and its output would never leave.
  slot.state.hold = false;
  for (int pass = 0; pass < kCloseFlushPasses && !slot.transmit.empty(); ++pass) {
    ServiceSlot(slot);
    // With CTS down there is no point in waiting for the device to become writable, so the rest of
    // the output is given up.
    if (slot.transmit.empty() || slot.state.transmitterBlocked) break;
    if (!slot.device->WaitWritable(kCloseFlushWaitMs)) break;
  }
  slot.open = false;
  slot.device->Restore();
  slot.device.reset();
  slot.receive.Clear();
  slot.transmit.Clear();
  slot.state = SerialPortState{};
}

int SerialDriver::SerialClose(int port) {
  if (!ValidPort(port)) return kBadPort;
  Slot* slot = FindSlot(port);
  if (!slot) return kNotOpen;
  CloseSlot(*slot);
  return kOk;
}

// The order matters: reading first empties the kernel's input, and the modem lines are renewed
// before writing because TransmitSlot decides by the stored CTS bit.
void SerialDriver::ServiceSlot(Slot& slot) {
  if (!slot.open || slot.state.hold) return;
  ReceiveSlot(slot);
  RenewModemSlot(slot, true);
  TransmitSlot(slot);
}

int SerialDriver::ReceiveSlot(Slot& slot) {
  // When the ring is full the bytes wait in the kernel (and its flow
  // control) instead of being dropped.
  int total = 0;
  for (;;) {
    std::span<char> free = slot.receive.FreeSpan();
    if (free.empty()) break;
    long n = slot.device->Read(free.data(), free.size());
    // Bytes committed in earlier rounds still count in the total; only the carrier bit changes.
    if (n < 0) LoseCarrier(slot);
    if (n <= 0) break;
    slot.receive.Commit(static_cast<std::size_t>(n));
    total += static_cast<int>(n);
    // A read that did not fill the space took all there was: asking again
    // would only be told so.
    if (static_cast<std::size_t>(n) < free.size()) break;
  }
  return total;
}

// With always false, a device without real lines is not asked, and its carrier then changes only
// through LoseCarrier.
void SerialDriver::RenewModemSlot(Slot& slot, bool always) {
  if (!always && !slot.device->HasModemLines()) return;
  // Modem status, with the delta bits of a UART: they gather until the
  // status is read (SerialModemStatus).
  int lines = slot.device->ModemLines() & 0xF0;
  // Compares the new lines with the stored high nibble. If B0h becomes 30h, only DCD changed:
  // delta is 08h and the status becomes 38h. Earlier delta bits are kept by the last line.
  int changed = (lines ^ slot.modemStatus) & 0xF0;
  int delta = 0;
  if (changed & modem_status::kCts) delta |= modem_status::kDeltaCts;
  if (changed & modem_status::kDsr) delta |= modem_status::kDeltaDsr;
  // Ring is reported only when it ends, unlike the other three lines, which report both
  // directions.
  if ((slot.modemStatus & modem_status::kRing) && !(lines & modem_status::kRing)) delta |= modem_status::kTrailingRing;
  if (changed & modem_status::kDcd) delta |= modem_status::kDeltaDcd;
  slot.modemStatus = lines | delta | (slot.modemStatus & 0x0F);
}

// The test for DCD makes repeated calls harmless: once the drop has been reported and its delta
// bit read, a further failed read does not raise it again.
void SerialDriver::LoseCarrier(Slot& slot) {
  // A read or write that finds the far end gone is the carrier's drop.
  if (slot.modemStatus & modem_status::kDcd)
    slot.modemStatus = (slot.modemStatus & ~modem_status::kDcd) | modem_status::kDeltaDcd;
}

int SerialDriver::TransmitSlot(Slot& slot) {
  slot.state.transmitterBlocked = false;
  if (slot.transmit.empty()) return 0;
  // Uses CTS as last stored, not the line itself, so a caller of Transmit has to renew the status
  // beforehand to notice a change.
  if (slot.state.ctsFlow && !(slot.modemStatus & modem_status::kCts)) {
    // Set only for a CTS stop. A device that is merely full leaves it false, which lets CloseSlot
    // tell the two apart.
    slot.state.transmitterBlocked = true;
    return 0;
  }
  int total = 0;
  while (!slot.transmit.empty()) {
    std::span<const char> held = slot.transmit.HeldSpan();
    long n = slot.device->Write(held.data(), held.size());
    if (n < 0) LoseCarrier(slot);
    if (n <= 0) break;
    // Only what the device accepted leaves the ring; the rest keeps its place for the next pass.
    slot.transmit.Drop(static_cast<std::size_t>(n));
    slot.transmitted += static_cast<std::uint64_t>(n);
    total += static_cast<int>(n);
    // The device took less than it was given: it is full for now.
    if (static_cast<std::size_t>(n) < held.size()) break;
  }
  return total;
}

void SerialDriver::Service() {
  for (Slot& slot : slots_) ServiceSlot(slot);
}

// kOk means the text was queued, not that it was sent. The first service makes room before the
// text is added, and the second starts it on its way without waiting for a later call.
int SerialDriver::SerialSend(int port, std::string_view text) {
  if (!ValidPort(port)) return kBadPort;
  Slot* slot = FindSlot(port);
  if (!slot) return kNotOpen;
  if (text.empty()) return kOk;
  ServiceSlot(*slot);
  if (!slot->transmit.Append(text)) return kNoRoom;
  ServiceSlot(*slot);
  return kOk;
}

int SerialDriver::SerialReceiveCount(int port) {
  if (!ValidPort(port)) return kBadPort;
  Slot* slot = FindSlot(port);
  if (!slot) return kNotOpen;
  ServiceSlot(*slot);
  return static_cast<int>(slot->receive.count());
}

// An empty string can mean an error or simply no bytes; result tells them apart. With n at 0 or
// below the port is still serviced, but nothing is taken.
std::string SerialDriver::SerialReceive(int port, int n, int* result) {
  int code = kOk;
  std::string out;
  Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
  if (!ValidPort(port)) {
    code = kBadPort;
  } else if (!slot) {
    code = kNotOpen;
  } else {
    ServiceSlot(*slot);
    if (n > 0) out = slot->receive.Take(static_cast<std::size_t>(n));
  }
  if (result) *result = code;
  return out;
}

int SerialDriver::SerialModemStatus(int port) {
  if (!ValidPort(port)) return kBadPort;
  Slot* slot = FindSlot(port);
  if (!slot) return kNotOpen;
  ServiceSlot(*slot);
  int status = slot->modemStatus;
  slot->modemStatus &= 0xF0;  // the delta bits are reported once, as a UART's read clears them
  return status;
}

// Turning hold on makes the service call below return at once; turning it off makes the same call
// catch up with waiting input and output.
int SerialDriver::SerialHold(int port, bool on) {
  if (!ValidPort(port)) return kBadPort;
  Slot* slot = FindSlot(port);
  if (!slot) return kNotOpen;
  slot->state.hold = on;
  ServiceSlot(*slot);
  return kOk;
}

int SerialDriver::PollFd(int port) const {
  const Slot* slot = FindSlot(port);
  // A full receive ring also gives -1: its descriptor would stay readable with nowhere to put the
  // bytes, and a poll on it would return again and again.
  if (!slot || slot->state.hold || slot->receive.room() == 0) return -1;
  return slot->device->PollFd();
}

int SerialDriver::TransmitFree(int port) {
  if (!ValidPort(port)) return kBadPort;
  Slot* slot = FindSlot(port);
  if (!slot) return kNotOpen;
  ServiceSlot(*slot);
  return static_cast<int>(slot->transmit.room());
}

// Takes as much of the text as fits and returns that count, where SerialSend reports kNoRoom.
// Nothing is sent here; Transmit does that. With 10 bytes free, a text of 25 returns 10 and the
// caller keeps the other 15.
int SerialDriver::Queue(int port, std::string_view text) {
  Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
  if (!slot) return ValidPort(port) ? kNotOpen : kBadPort;
  std::size_t n = std::min(text.size(), slot->transmit.room());
  slot->transmit.Append(text.substr(0, n));
  return static_cast<int>(n);
}

// The write step of a service pass alone. A result of 0 covers hold, an empty ring, CTS down and a
// full device.
int SerialDriver::Transmit(int port) {
  Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
  if (!slot) return ValidPort(port) ? kNotOpen : kBadPort;
  if (slot->state.hold) return 0;
  return TransmitSlot(*slot);
}

int SerialDriver::TakeIn(int port) {
  Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
  if (!slot) return ValidPort(port) ? kNotOpen : kBadPort;
  if (slot->state.hold) return 0;
  return ReceiveSlot(*slot);
}

// Returns the status with its delta bits still set; only SerialModemStatus clears them.
int SerialDriver::RenewModemStatus(int port) {
  Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
  if (!slot) return ValidPort(port) ? kNotOpen : kBadPort;
  if (!slot->state.hold) RenewModemSlot(*slot, false);
  return slot->modemStatus;
}

int SerialDriver::ReceiveHeld(int port) const {
  const Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
  if (!slot) return ValidPort(port) ? kNotOpen : kBadPort;
  return static_cast<int>(slot->receive.count());
}

// Hands out bytes already in the ring, even under hold, and does not read the device.
std::string SerialDriver::TakeReceived(int port, int n) {
  Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
  if (!slot || n <= 0) return std::string();
  return slot->receive.Take(static_cast<std::size_t>(n));
}

int SerialDriver::ModemStatusSeen(int port) const {
  const Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
  if (!slot) return ValidPort(port) ? kNotOpen : kBadPort;
  return slot->modemStatus;
}

int SerialDriver::TransmitHeld(int port) const {
  const Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
  if (!slot) return ValidPort(port) ? kNotOpen : kBadPort;
  return static_cast<int>(slot->transmit.count());
}

// Counts bytes the device accepted, not bytes queued. A port that is not open also gives 0.
std::uint64_t SerialDriver::Transmitted(int port) const {
  const Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
  return slot ? slot->transmitted : 0;
}

int SerialDriver::WriteFd(int port) const {
  const Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
  if (!slot || slot->state.hold) return -1;
  return slot->device->WriteFd();
}

// The same descriptor as PollFd, but given even when the receive ring is full, so that a hang-up
// can still be noticed then.
int SerialDriver::EndFd(int port) const {
  const Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
  if (!slot || slot->state.hold) return -1;
  return slot->device->PollFd();
}

// For a caller that has already seen the hang-up: reads the last bytes until none come, and the
// read that finds the end drops the carrier.
void SerialDriver::NoteHangUp(int port) {
  Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
  if (!slot || slot->state.hold) return;
  while (ReceiveSlot(*slot) > 0) {
  }
  // A full ring prevents the read that would find the end, so the carrier is dropped here instead.
  if (slot->receive.room() == 0) LoseCarrier(*slot);
}

// Each pass services the port and then tests room, carrier and time in that order, so enough room
// counts as success even if the carrier has just gone. A timeout of 0 still gets one pass.
bool SerialDriver::WaitFor(int port, Clock& clock, int timeoutMs, std::size_t wantedRoom) {
  // More room than the whole ring could never come free, so waiting would be useless.
  if (wantedRoom > SerialRing::kCapacity) return false;
  double start = clock.SecondsSinceMidnight();
  for (;;) {
    // Looked up again on each pass, so a port closed during the wait ends it.
    Slot* slot = ValidPort(port) ? FindSlot(port) : nullptr;
    if (!slot) return false;
    ServiceSlot(*slot);
    if (slot->transmit.room() >= wantedRoom) return true;
    if (!(slot->modemStatus & modem_status::kDcd)) return false;
    if (ElapsedMs(start, clock) >= timeoutMs) return false;
    // The device's writability is not a readable event, so this is a short
    // sleep through the clock, not a poll on the device.
    clock.WaitForFds(nullptr, 0, kWaitPollMs);
  }
}

bool SerialDriver::WaitTransmitRoom(int port, std::size_t size, Clock& clock, int timeoutMs) {
  return WaitFor(port, clock, timeoutMs, size);
}

bool SerialDriver::WaitTransmitDrained(int port, Clock& clock, int timeoutMs) {
  // Room equal to the full capacity means an empty ring. The bytes are then with the device,
  // though not necessarily out on the line.
  return WaitFor(port, clock, timeoutMs, SerialRing::kCapacity);
}

// The pointer leads into the slot itself: later calls change what it shows, and after a close the
// slot may serve another port.
const SerialPortState* SerialDriver::PortState(int port) const {
  const Slot* slot = FindSlot(port);
  return slot ? &slot->state : nullptr;
}

}  // namespace fenq
