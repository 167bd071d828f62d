#include "door/dropfiles/drop_file_callinfo.h"

// CALLINFO.BBS of Wildcat 2.x: one item per line, 29 lines that the door
// reads. Its rewrite keeps line 11 and every line from 29 on as they were,
// however many the host wrote.
#include <array>
#include <utility>

#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_file_lines.h"
#include "door/dropfiles/drop_file_numbers.h"
#include "door/terminal/basic_number.h"

namespace fenq {

namespace {

// The host's speed codes.
constexpr std::array<std::pair<int, std::int32_t>, 6> kSpeedCodes{
    {{0, 2400}, {1, 300}, {2, 1200}, {3, 9600}, {4, 19200}, {5, 38400}}};

// The number of a port text's last character: "COM2" gives 2. A colon or
// blanks after the digit ("COM2:") are passed over.
float PortOfLastCharacter(std::string_view port) {
  std::size_t end = port.find_last_not_of(' ');
  if (end == std::string_view::npos) return 0;
  port = port.substr(0, end + 1);
  if (port.size() > 1 && port.back() == ':') port.remove_suffix(1);
  return DigitAt(port, port.size() - 1);
}

}  // namespace

std::string TakeCallInfo(DoorSession& s, std::string_view bytes) {
  TextLines t = SplitLines(bytes);
  if (t.lines.size() < kCallInfoLines) return LinesMissing(kCallInfoLines, t.lines.size());
  auto line = [&](std::size_t n) { return t.lines[n - 1]; };
  s.line.state = LineState::Remote;

  s.caller.userName = std::string(FieldValue(line(1)));
  float code = ToSingle(FieldNumber(line(2)));
  for (auto [c, speed] : kSpeedCodes)
    if (code == c) s.line.baudRate = speed;  // an unknown code leaves the speed as it was
  s.line.connectSpeed = s.line.baudRate;
  s.caller.city = line(3);
  s.caller.securityLevel = ToInt32(FieldNumber(line(4)));
  s.caller.dropMinutesLeft = HeldMinutes(FieldNumber(line(5)));
  s.caller.graphicsMode = FieldValue(line(6)) == "COLOR" ? Graphics::Ansi : Graphics::Plain;
  s.caller.password = FieldValue(line(7));
  s.caller.userRecord = ToSingle(FieldNumber(line(8)));
  s.caller.callInfoLine9 = ToInt16(FieldNumber(line(9)));
  s.caller.logonTime = FieldValue(line(10));
  // Line 11 is copied as it stands by the rewrite.
  s.caller.conferences = FieldValue(line(12));
  s.caller.callInfoLine13 = ToInt16(FieldNumber(line(13)));
  s.caller.callInfoLine14 = FieldNumber(line(14));
  s.caller.byteLimit = FieldNumber(line(15));
  s.caller.downloadBytes = FieldNumber(line(16));
  s.caller.homePhone = FieldValue(line(17));
  s.caller.lastDateOn = FieldValue(line(18));
  s.caller.expertMode = FieldValue(line(19)) == "NOVICE" ? "N" : "Y";
  s.caller.protocol = FieldValue(line(20));
  s.caller.callInfoLine21 = FieldValue(line(21));
  s.caller.timesOn = ToInt16(FieldNumber(line(22)));
  s.caller.pageLength = ToInt16(FieldNumber(line(23)));
  s.caller.callInfoLine24 = ToInt16(FieldNumber(line(24)));
  s.caller.uploads = ToInt16(FieldNumber(line(25)));
  s.caller.downloads = ToInt16(FieldNumber(line(26)));
  s.line.dataBits = FieldValue(line(27)) == "7" ? 7 : 8;
  s.line.comPort = PortOfLastCharacter(FieldValue(line(29)));
  // Taken after the port line, so that a local caller has no port at all.
  if (FieldValue(line(28)) == "LOCAL") {
    s.line.state = LineState::Local;
    s.line.comPort = 0;
    s.line.connectSpeed = 0;
  }
  return "";
}

std::string FormatCallInfo(const DoorSession& s, float minutesLeft) {
  TextLines t = SplitLines(s.dropFile.bytes);
  float speedCode = ToSingle(FieldNumber(KeptLine(t, 2)));

  TextWriter w(s.dropFile.lineEnd);
  // The drop file's own name, also when the caller typed another (ASKNAME).
  w.Text(s.caller.dropFileUserName.value_or(s.caller.userName));
  w.Text(TextFileNumber(speedCode));
  w.Text(s.caller.city);
  w.Text(TextFileInteger(s.caller.securityLevel));
  w.Text(TextFileNumber(minutesLeft));
  w.Text(s.caller.graphicsMode == Graphics::Ansi ? "COLOR" : "MONO");
  w.Text(s.caller.password);
  w.Text(TextFileNumber(s.caller.userRecord));
  w.Text(TextFileInteger(s.caller.callInfoLine9));
  w.Text(s.caller.logonTime);
  w.Text(KeptLine(t, 11));
  w.Text(s.caller.conferences);
  w.Text(TextFileInteger(s.caller.callInfoLine13));
  w.Text(TextFileNumber(s.caller.callInfoLine14));
  w.Text(TextFileNumber(s.caller.byteLimit));
  w.Text(TextFileNumber(s.caller.downloadBytes));
  w.Text(s.caller.homePhone);
  w.Text(s.caller.lastDateOn);
  w.Text(s.caller.expertMode.str() == "N" ? "NOVICE" : "EXPERT");
  w.Text(s.caller.protocol);
  w.Text(s.caller.callInfoLine21);
  w.Text(TextFileInteger(s.caller.timesOn));
  w.Text(TextFileInteger(s.caller.pageLength));
  w.Text(TextFileInteger(s.caller.callInfoLine24));
  w.Text(TextFileInteger(s.caller.uploads));
  w.Text(TextFileInteger(s.caller.downloads));
  w.Text(FormatNumber(s.line.dataBits));  // " 7" or " 8": this line has no trailing blank
  // A carrier loss has made the session local by now, and the host is told so.
  w.Text(s.line.state == LineState::Remote ? "REMOTE" : "LOCAL");
  for (std::size_t n = kCallInfoLines; n <= t.lines.size(); ++n) w.Text(t.lines[n - 1]);
  return w.bytes();
}

}  // namespace fenq
