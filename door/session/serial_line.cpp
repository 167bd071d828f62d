#include "door/session/serial_line.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "door/basic/basic_number.h"
#include "door/line/line_stack.h"
#include "door/line/line_stages.h"
#include "door/session/close_door.h"
#include "door/session/inherited_line.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "platform/serial/serial_driver.h"

namespace fenq {

namespace {

// An option's value after its keyword (IRQ=, ADDR=), held far above any
// address or IRQ, where the driver refuses it.
long NumberAfter(std::string_view option, std::size_t keywordLength) {
  if (option.size() <= keywordLength) return 0;
  constexpr double kLimit = 1L << 30;
  return static_cast<long>(
      std::clamp(LeadingNumber(option.substr(keywordLength), NumberForm::Option), -kLimit, kLimit));
}

[[noreturn]] void FailOpen(DoorSession& s, int result) {
  LocalColor(s, 12, 0);
  LocalPrint(s, "Error " + std::to_string(result) + " opening comm port", 1);
  EndProgram(s);
}

}  // namespace

LineStages StagesOf(const DoorSession& s) {
  LineStages stages;
  bool telnetSocket = Door32Line(s) && s.line.commType == 2 && !s.setup.noTelnetLine;
  stages.telnet = s.setup.telnetLine || telnetSocket;
  stages.negotiate = s.setup.telnetLine;
  stages.utf8 = s.setup.utf8Line;
  return stages;
}

int SerialSpeedCode(std::int32_t baudRate) {
  switch (baudRate) {
    case 38400: return -384;
    // 57600 does not fit a 16-bit speed as bits per second either; without
    // its own code a caller on a 57600 line could never play.
    case 57600: return -576;
    case 76800: return -768;
    case 115200: return -1152;
    default: return static_cast<std::int16_t>(static_cast<std::uint16_t>(baudRate & 0xFFFF));
  }
}

void OpenSerialLine(DoorSession& s, std::string_view irqOption, std::string_view addrOption) {
  SerialDriver* driver = s.devices.serial;
  if (!driver) FailOpen(s, serial_result::kNoUart);  // no driver, no port: nothing answers
  int port = s.line.comPort;

  long irq = irqOption.empty() ? 0 : NumberAfter(irqOption, 4);        // IRQ=
  long address = addrOption.empty() ? 0 : NumberAfter(addrOption, 5);  // ADDR=
  if (irq != 0 && address != 0) {
    if (driver->SerialSetResources(port, static_cast<int>(address), static_cast<int>(irq)) != serial_result::kOk) {
      LocalPrint(s, "Not able to set new IRQ and Address", 1);
      EndProgram(s);
    }
  }

  if (s.setup.lockedSpeed != 0) s.line.baudRate = s.setup.lockedSpeed;
  int speedCode = SerialSpeedCode(s.line.baudRate);
  // A line the host handed over keeps the speed its host gave it, and a
  // telnet host's drop file may name any number there (33600, 0): it is
  // shown, never refused.
  if (InheritedLine(s) && SpeedCodeBitsPerSecond(speedCode) == 0) speedCode = SerialSpeedCode(38400);
  int dataBits = 8, parity = 0, stopBits = 1;
  if (s.line.dataBits == 7) {
    dataBits = 7;
    parity = 2;  // even
  }

  // STDIO or DOOR32.SYS: the caller is on descriptors the host handed over
  // (a telnet or ssh host's pty, a socket), not behind a serial port.
  if (auto fds = InheritedLine(s)) driver->SerialAdoptFds(port, fds->in, fds->out);
  int result = driver->SerialOpen(port, speedCode, parity, stopBits, dataBits);
  driver->SerialCtsFlow(port, true);
  if (result != serial_result::kOk) FailOpen(s, result);
  if (s.devices.lines && s.devices.clock)
    s.devices.line = &BuildPortLine(*s.devices.lines, *driver, port, *s.devices.clock, StagesOf(s));
}

}  // namespace fenq
