/*
 * Fills the port table with default addresses and IRQs, which later calls overwrite in place, for
 * one port or for the PS/2 layout.
 */
#include "platform/serial/serial_port_table.h"

namespace fenq {

namespace {
constexpr SerialPortEntry kStandard[8] = {
    {0x3F8, 4}, {0x2F8, 3}, {0x3E8, 4}, {0x2E8, 3}, {0x3F8, 4}, {0x2F8, 4}, {0x3E8, 4}, {0x2E8, 4},
};
constexpr int kPs2Addresses[6] = {0x3220, 0x3228, 0x4220, 0x4228, 0x5220, 0x5228};
}  // namespace

SerialPortTable::SerialPortTable() {
  for (int port = 1; port <= kSerialPortCount; ++port)
    entries_[port - 1] = port <= 8 ? kStandard[port - 1] : SerialPortEntry{0x3F8, 4};
}

// Both checks come before the write, so a refused call leaves the entry as it was.
int SerialPortTable::SetResources(int port, int baseAddress, int irq) {
  if (port < 1 || port > kSerialPortCount) return serial_result::kBadPort;
  // A negative IRQ is a byte above 15 to the interrupt controller.
  if (irq < 0 || irq > 15) return serial_result::kBadIrq;
  entries_[port - 1] = {baseAddress, irq, true};
  return serial_result::kOk;
}

void SerialPortTable::UsePs2Table() {
  // Only the address is replaced, so explicitResources stays as set; port 3 takes index 0, 0x3220.
  for (int port = 3; port <= 8; ++port) entries_[port - 1].baseAddress = kPs2Addresses[port - 3];
  for (int port = 2; port <= kSerialPortCount; ++port) entries_[port - 1].irq = 3;
}

}  // namespace fenq
