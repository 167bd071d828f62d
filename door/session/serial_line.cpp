#include "door/session/serial_line.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "door/line/line_stack.h"
#include "door/line/line_stages.h"
#include "door/session/close_door.h"
#include "door/session/inherited_line.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "platform/serial/serial_driver.h"

namespace fenq {

namespace {

// The number at the start of text as BASIC's VAL reads it: blanks skipped,
// "&H" for hexadecimal, else an optional sign and decimal digits. Stops at
// the first character that does not belong; no digits give 0.
long OptionNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long value = 0;
  constexpr long kLimit = 1L << 30;  // far above any address or IRQ; keeps the sum in range
  if (text.substr(i, 2) == "&H" || text.substr(i, 2) == "&h") {
    for (i += 2; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
      int digit = std::isdigit(static_cast<unsigned char>(text[i]))
                      ? text[i] - '0'
                      : std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 10;
      if (value < kLimit) value = value * 16 + digit;
    }
    return value;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    if (value < kLimit) value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

long NumberAfter(std::string_view option, std::size_t keywordLength) {
  return option.size() > keywordLength ? OptionNumber(option.substr(keywordLength)) : 0;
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
  int port = static_cast<int>(std::lrint(s.line.comPort));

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
