#include "door/dropfiles/drop_file_dorinfo.h"

// DORINFOn.DEF: the 12-line file of RBBS, QBBS and RA, written back with
// exactly 12 lines.
#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_file_lines.h"
#include "door/dropfiles/drop_file_numbers.h"

namespace fenq {

namespace {

// The host's graphics number: 0 plain, 1 ANSI, 2 Avatar; any other number
// counts as colour without cursor moves, as the door always took it.
Graphics GraphicsOfNumber(double number) {
  float value = ToSingle(number);
  if (value == 0) return Graphics::Plain;
  if (value == 1) return Graphics::Ansi;
  if (value == 2) return Graphics::Avatar;
  return Graphics::Unknown;
}

// Line 5 is "2400 BAUD,N,8,1": the speed, a blank, then the line settings
// with the data bits 8 places after the blank. Some hosts write the bare
// speed; a line without the settings gives 8 data bits.
void TakeSpeedLine(DoorSession& s, std::string_view line) {
  std::size_t blank = line.find(' ');
  s.line.baudRate = ToInt32(LeadingNumber(line.substr(0, blank)));
  s.line.dataBits = 8;
  constexpr std::size_t kDataBitsAfterBlank = 8;
  if (blank != std::string_view::npos && blank + kDataBitsAfterBlank < line.size()) {
    char bits = line[blank + kDataBitsAfterBlank];
    if (bits >= '1' && bits <= '9') s.line.dataBits = static_cast<float>(bits - '0');
  }
}

}  // namespace

std::string TakeDorInfo(DoorSession& s, std::string_view bytes) {
  TextLines t = SplitLines(bytes);
  if (t.lines.size() < kDorInfoLines) return LinesMissing(kDorInfoLines, t.lines.size());
  auto line = [&](std::size_t n) { return t.lines[n - 1]; };
  s.line.state = LineState::Remote;

  // Lines 1-3 name the board and its sysop, which the door has from its own
  // configuration file.
  s.line.comPort = DigitAt(line(4), 3);  // "COM1"
  TakeSpeedLine(s, line(5));
  s.line.connectSpeed = s.line.baudRate;
  if (s.line.baudRate == 0) {
    s.line.state = LineState::Local;
    s.line.comPort = 0;
  }
  s.caller.firstName = std::string(line(7));
  s.caller.lastName = std::string(line(8));
  s.caller.city = line(9);
  s.caller.graphicsMode = GraphicsOfNumber(FieldNumber(line(10)));
  s.caller.securityLevel = ToInt32(FieldNumber(line(11)));
  s.caller.dropMinutesLeft = HeldMinutes(FieldNumber(line(12)));
  s.caller.userName = s.caller.firstName + " " + s.caller.lastName;
  return "";
}

std::string FormatDorInfo(const DoorSession& s, float minutesLeft) {
  TextLines t = SplitLines(s.dropFile.bytes);
  TextWriter w(s.dropFile.lineEnd);
  for (std::size_t n = 1; n <= 5; ++n) w.Text(KeptLine(t, n));
  w.Text(TextFileNumber(ToSingle(FieldNumber(KeptLine(t, 6)))));
  w.Text(KeptLine(t, 7));
  w.Text(KeptLine(t, 8));
  w.Text(s.caller.city);
  w.Text(TextFileNumber(ToSingle(FieldNumber(KeptLine(t, 10)))));
  w.Text(TextFileInteger(s.caller.securityLevel));
  w.Text(TextFileNumber(minutesLeft));
  return w.bytes();
}

}  // namespace fenq
