#pragma once
// The serial driver's numeric contract: result codes, speed codes and the
// line control byte of an 8250-family UART. Callers keep using these numbers
// even though the port behind them is a Linux tty.
#include <array>

namespace fenq {

namespace serial_result {
constexpr int kOk = 0;
constexpr int kBadPort = -1;        // port number outside 1-16
constexpr int kBadSpeed = -2;       // speed code not in the list
constexpr int kBadParity = -3;      // parity code above 4
constexpr int kBadStopBits = -4;    // stop bits not 1 or 2
constexpr int kBadDataBits = -5;    // data bits not 5-8
constexpr int kNotOpen = -7;        // the operation needs an open port
constexpr int kNoRoom = -8;         // text does not fit the free transmit room
constexpr int kNoUart = -9;         // nothing answers at the port
constexpr int kBadIrq = -14;        // IRQ above 15
constexpr int kTwoPortsOpen = -26;  // both driver slots are taken
}  // namespace serial_result

constexpr int kSerialPortCount = 16;
constexpr int kSerialSlotCount = 2;
constexpr int kUartClock = 115200;  // the 8250's 1.8432 MHz crystal divided by 16

// Speed codes are 16-bit signed: the fast rates do not fit as bits per second
// and are given in hundreds, negated.
struct SpeedCode {
  int code;
  int bitsPerSecond;
};

inline constexpr std::array<SpeedCode, 18> kSpeedCodes{{
    {50, 50},
    {75, 75},
    {110, 110},
    {134, 134},
    {150, 150},
    {300, 300},
    {600, 600},
    {1200, 1200},
    {1800, 1800},
    {2000, 2000},
    {2400, 2400},
    {4800, 4800},
    {9600, 9600},
    {14400, 14400},
    {19200, 19200},
    {-384, 38400},
    {-576, 57600},
    {-1152, 115200},
}};

// Bits per second of a speed code, 0 when the driver does not accept it.
constexpr int SpeedCodeBitsPerSecond(int code) {
  for (const SpeedCode& s : kSpeedCodes)
    if (s.code == code) return s.bitsPerSecond;
  return 0;
}

// The UART divisor of an accepted speed code (115200 / rate, integer
// division), 0 for a code the driver refuses.
constexpr int SpeedCodeDivisor(int code) {
  int bps = SpeedCodeBitsPerSecond(code);
  return bps == 0 ? 0 : kUartClock / bps;
}

// Parity codes: 0 none, 1 odd, 2 even, 3 mark, 4 space.
constexpr int kParityBits[5] = {0x00, 0x08, 0x18, 0x28, 0x38};

// (data bits - 5) in bits 0-1, (stop bits - 1) in bit 2, parity in bits 3-5.
// The arguments must already be valid.
constexpr int LineControlByte(int parity, int stopBits, int dataBits) {
  return (dataBits - 5) | ((stopBits - 1) << 2) | kParityBits[parity];
}

// Modem status register bits as the driver reports them.
namespace modem_status {
constexpr int kDeltaCts = 0x01;
constexpr int kDeltaDsr = 0x02;
constexpr int kTrailingRing = 0x04;
constexpr int kDeltaDcd = 0x08;
constexpr int kCts = 0x10;
constexpr int kDsr = 0x20;
constexpr int kRing = 0x40;
constexpr int kDcd = 0x80;  // data carrier detect: the caller is there
}  // namespace modem_status

}  // namespace fenq
