#include "door/dropfiles/drop_file_dorinfo.h"

// DORINFOn.DEF: the 12-line file of RBBS, QBBS and RA, written back with
// exactly 12 lines.
#include "door/basic/basic_number.h"
#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_file_lines.h"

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
void TakeSpeedLine(DropFileRecord& r, std::string_view line) {
  std::size_t blank = line.find(' ');
  r.line.baudRate = ToInt32(LeadingNumber(line.substr(0, blank)));
  r.line.dataBits = 8;
  constexpr std::size_t kDataBitsAfterBlank = 8;
  if (blank != std::string_view::npos && blank + kDataBitsAfterBlank < line.size()) {
    char bits = line[blank + kDataBitsAfterBlank];
    if (bits >= '1' && bits <= '9') r.line.dataBits = bits - '0';
  }
}

}  // namespace

std::string TakeDorInfo(DropFileRecord& r, std::string_view bytes) {
  TextLines t = SplitLines(bytes);
  if (t.lines.size() < kDorInfoLines) return LinesMissing(kDorInfoLines, t.lines.size());
  auto line = [&](std::size_t n) { return t.lines[n - 1]; };
  r.line.state = LineState::Remote;

  // Lines 1-3 name the board and its sysop, which the door has from its own
  // configuration file.
  r.line.comPort = DigitAt(line(4), 3);  // "COM1"
  TakeSpeedLine(r, line(5));
  r.line.connectSpeed = r.line.baudRate;
  if (r.line.baudRate == 0) {
    r.line.state = LineState::Local;
    r.line.comPort = 0;
  }
  r.caller.firstName = std::string(line(7));
  r.caller.lastName = std::string(line(8));
  r.caller.city = line(9);
  r.caller.graphicsMode = GraphicsOfNumber(FieldNumber(line(10)));
  r.caller.securityLevel = ToInt32(FieldNumber(line(11)));
  r.caller.dropMinutesLeft = HeldMinutes(FieldNumber(line(12)));
  r.caller.userName = r.caller.firstName + " " + r.caller.lastName;
  return "";
}

std::string FormatDorInfo(const DropFileRecord& r, float minutesLeft) {
  TextLines t = SplitLines(r.file.bytes);
  TextWriter w(r.file.lineEnd);
  for (std::size_t n = 1; n <= 5; ++n) w.Text(KeptLine(t, n));
  w.Text(TextFileNumber(ToSingle(FieldNumber(KeptLine(t, 6)))));
  w.Text(KeptLine(t, 7));
  w.Text(KeptLine(t, 8));
  w.Text(r.caller.city);
  w.Text(TextFileNumber(ToSingle(FieldNumber(KeptLine(t, 10)))));
  w.Text(TextFileInteger(r.caller.securityLevel));
  w.Text(TextFileNumber(minutesLeft));
  return w.bytes();
}

}  // namespace fenq
