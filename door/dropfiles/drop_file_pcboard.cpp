#include "door/dropfiles/drop_file_pcboard.h"

// PCBOARD.SYS: one 128-byte binary record, in the 14.x layout and in the older
// 11.8/12.x one. Hosts of the 14.5 kind append an extension after the record
// (144 bytes in all); the door never reads it and writes it back untouched.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "door/basic/basic_number.h"
#include "door/dropfiles/drop_file_layouts.h"
#include "platform/whole_number.h"

namespace fenq {

namespace {

// Both layouts start with the four on/off flags, two characters each
// (screen, printer, page bell, caller alarm), then the sysop flag.
constexpr std::size_t kSysopFlag = 8;

// Offsets into the 14.x record.
namespace pcb14 {
constexpr std::size_t kGraphics = 11, kDteSpeed = 13, kConnectSpeed = 18, kSpeedWidth = 5;
constexpr std::size_t kUserRecord = 23, kPassword = 40, kByteLimit = 63, kConference = 65;
constexpr std::size_t kCreditMinutes = 78, kUserName = 84, kUserNameWidth = 25;
constexpr std::size_t kMinutesLeft = 109, kNode = 111, kMemorizedMessage = 121, kPortDigit = 125;
}  // namespace pcb14

// Offsets into the 11.8/12.x record.
namespace pcb12 {
constexpr std::size_t kSpeed = 10, kSpeedWidth = 4, kUserName = 14, kUserNameWidth = 27;
constexpr std::size_t kGraphics = 56, kUserRecord = 70, kSecondsLeft = 76;
}  // namespace pcb12

std::uint8_t Byte(std::string_view b, std::size_t at) { return static_cast<std::uint8_t>(b[at]); }

std::uint32_t Le32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(Byte(b, at)) | static_cast<std::uint32_t>(Byte(b, at + 1)) << 8 |
         static_cast<std::uint32_t>(Byte(b, at + 2)) << 16 | static_cast<std::uint32_t>(Byte(b, at + 3)) << 24;
}

std::int16_t Int16At(std::string_view b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(Byte(b, at) | Byte(b, at + 1) << 8));
}
std::int32_t Int32At(std::string_view b, std::size_t at) { return static_cast<std::int32_t>(Le32(b, at)); }
float Float32At(std::string_view b, std::size_t at) { return std::bit_cast<float>(Le32(b, at)); }

void PutLe32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutInt16(std::string& b, std::size_t at, std::int16_t v) {
  auto u = static_cast<std::uint16_t>(v);
  b[at] = static_cast<char>(u & 0xFF);
  b[at + 1] = static_cast<char>(u >> 8);
}

// A numeric text field of the record: "-1", " 0", "2400 ", "Local".
double NumberAt(std::string_view b, std::size_t at, std::size_t width) { return LeadingNumber(b.substr(at, width)); }

std::string_view TrimTrailingBlanks(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// An on/off flag as the record holds it: its number without the sign
// position's blank, left-justified in two characters ("-1", "0 ").
std::string FlagText(float value) {
  std::string text = FormatNumber(value);
  text.erase(0, text.find_first_not_of(' '));
  text.resize(2, ' ');
  return text;
}

char SysopFlag(const DropFileRecord& r) {
  if (r.caller.exitToDos) return 'X';
  if (r.caller.sysopNext) return 'N';
  return ' ';
}

void PutFlags(std::string& b, const DropFileRecord& r) {
  b.replace(0, 2, FlagText(r.caller.screenDisplay));
  b.replace(2, 2, FlagText(r.caller.printerOn));
  b.replace(4, 2, FlagText(r.caller.pageBell));
  b.replace(6, 2, FlagText(r.caller.callerAlarm));
}

void TakeFlags(DropFileRecord& r, std::string_view b) {
  r.caller.screenDisplay = ToSingle(NumberAt(b, 0, 2));
  r.caller.printerOn = ToSingle(NumberAt(b, 2, 2));
  r.caller.pageBell = ToSingle(NumberAt(b, 4, 2));
  r.caller.callerAlarm = ToSingle(NumberAt(b, 6, 2));
  if (b[kSysopFlag] == 'N') r.caller.sysopNext = true;
  if (b[kSysopFlag] == 'X') r.caller.exitToDos = true;
}

std::string RecordTooShort(std::string_view b) {
  if (b.size() >= kPcbRecordLength) return "";
  return std::to_string(kPcbRecordLength) + " bytes expected, " + std::to_string(b.size()) + " found";
}

// The kept bytes, at least one whole record long.
std::string KeptRecord(const DropFileRecord& r) {
  std::string b = r.file.bytes;
  if (b.size() < kPcbRecordLength) b.resize(kPcbRecordLength, '\0');
  return b;
}

}  // namespace

std::string TakePcbBinary14(DropFileRecord& r, std::string_view b) {
  using namespace pcb14;
  static_assert(kPortDigit < kPcbRecordLength);
  if (std::string missing = RecordTooShort(b); !missing.empty()) return missing;
  r.line.state = LineState::Remote;
  TakeFlags(r, b);
  r.caller.graphicsMode = b[kGraphics] == 'Y' ? Graphics::Ansi : Graphics::Plain;
  if (b[kGraphics] == '7') r.line.dataBits = 7;

  double dteSpeed = NumberAt(b, kDteSpeed, kSpeedWidth);
  // The host writes "Local" for a caller at the keyboard; a telnet host may
  // write text such as "Telne", which reads as 0 so the DTE speed counts.
  double connectSpeed = NumberAt(b, kConnectSpeed, kSpeedWidth);
  double speed = dteSpeed != 0 ? dteSpeed : connectSpeed;
  r.line.baudRate = ToInt32(speed);
  if (b[kConnectSpeed] == 'L') r.line.state = LineState::Local;
  r.line.connectSpeed = ToInt32(connectSpeed);

  r.caller.userRecord = Int16At(b, kUserRecord);
  r.caller.password = b.substr(kPassword, FixedText<12>::size());
  r.caller.byteLimit = Int16At(b, kByteLimit);
  r.caller.conferenceNumber = Byte(b, kConference);
  r.caller.userName = std::string(TrimTrailingBlanks(b.substr(kUserName, kUserNameWidth)));
  r.caller.dropMinutesLeft = HeldMinutes(Int16At(b, kMinutesLeft));
  r.caller.nodeNumber = Byte(b, kNode);
  r.caller.memorizedMessage = Int32At(b, kMemorizedMessage);
  r.line.comName = std::string("COM") + b[kPortDigit] + ":";
  r.line.comPort = DigitAt(b, kPortDigit);
  return "";
}

std::string TakePcbBinary12(DropFileRecord& r, std::string_view b, bool secondPort) {
  using namespace pcb12;
  static_assert(kSecondsLeft + 4 <= kPcbRecordLength);
  if (std::string missing = RecordTooShort(b); !missing.empty()) return missing;
  r.line.state = LineState::Remote;
  TakeFlags(r, b);
  double speed = NumberAt(b, kSpeed, kSpeedWidth);
  r.line.baudRate = ToInt32(speed);
  if (b[kSpeed] == 'L') r.line.state = LineState::Local;
  r.line.connectSpeed = ToInt32(speed);
  r.caller.userName = std::string(TrimTrailingBlanks(b.substr(kUserName, kUserNameWidth)));
  // The host writes "Y " here for a caller with ANSI: its first character
  // decides, which a compare of the whole two-character field never would.
  r.caller.graphicsMode = b[kGraphics] == 'Y' ? Graphics::Ansi : Graphics::Plain;
  r.caller.userRecord = Int16At(b, kUserRecord);
  float seconds = Float32At(b, kSecondsLeft);
  r.caller.dropMinutesLeft = std::isnan(seconds) ? 0 : HeldMinutes(RoundDown(static_cast<double>(seconds) / 60));
  // The record names no port: the interface word does.
  bool second = secondPort;
  r.line.comName = second ? "COM2:" : "COM1:";
  r.line.comPort = second ? 2 : 1;
  return "";
}

std::string FormatPcbBinary14(const DropFileRecord& r, float minutesAdjust) {
  using namespace pcb14;
  std::string b = KeptRecord(r);
  // Upload/chat credit minutes: the host adds them to the caller's time.
  double credit = static_cast<double>(Int16At(b, kCreditMinutes)) + minutesAdjust;
  PutInt16(b, kCreditMinutes, ToInt16(credit));
  PutLe32(b, kMemorizedMessage, static_cast<std::uint32_t>(r.caller.memorizedMessage));
  PutFlags(b, r);
  b[kSysopFlag] = SysopFlag(r);
  b.replace(kPassword, FixedText<12>::size(), r.caller.password.str());
  return b;
}

std::string FormatPcbBinary12(const DropFileRecord& r, float minutesLeft, float minutesAdjust) {
  using namespace pcb12;
  std::string b = KeptRecord(r);
  PutFlags(b, r);
  b[kSysopFlag] = SysopFlag(r);
  b[kSysopFlag + 1] = ' ';
  float minutes = minutesLeft <= 0 ? 0 : minutesLeft;
  minutes += minutesAdjust;
  PutLe32(b, kSecondsLeft, std::bit_cast<std::uint32_t>(minutes * 60));
  return b;
}

}  // namespace fenq
