#pragma once
// The driver's table of port resources: a base I/O address and an IRQ for
// each of the ports 1-16, as a PC BBS configured them.
#include <array>

#include "platform/serial/serial_codes.h"

namespace fenq {

struct SerialPortEntry {
  int baseAddress = 0;
  int irq = 0;
  // Set by SetResources: the sysop named these on the command line, so the
  // tty is asked to take them (where the kernel lets a program do that).
  bool explicitResources = false;
};

class SerialPortTable {
 public:
  SerialPortTable();

  // Entry of port 1-16; the caller checks the port number.
  const SerialPortEntry& entry(int port) const { return entries_[port - 1]; }

  // 0, -1 for a port outside 1-16, -14 for an IRQ above 15.
  int SetResources(int port, int baseAddress, int irq);
  // Micro Channel machines put COM3-COM8 elsewhere and every port but COM1
  // on IRQ 3.
  void UsePs2Table();

 private:
  std::array<SerialPortEntry, kSerialPortCount> entries_;
};

}  // namespace fenq
