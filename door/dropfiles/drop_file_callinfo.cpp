#include "door/dropfiles/drop_file_callinfo.h"

// CALLINFO.BBS of Wildcat 2.x: one item per line, 29 lines that the door
// reads. Its rewrite keeps line 11 and every line from 29 on as they were,
// however many the host wrote.
#include <array>
#include <utility>

#include "door/basic/basic_number.h"
#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_file_lines.h"

namespace fenq {

namespace {

// The host's speed codes.
constexpr std::array<std::pair<int, std::int32_t>, 6> kSpeedCodes{
    {{0, 2400}, {1, 300}, {2, 1200}, {3, 9600}, {4, 19200}, {5, 38400}}};

// The number of a port text's last character: "COM2" gives 2. A colon or
// blanks after the digit ("COM2:") are passed over.
int PortOfLastCharacter(std::string_view port) {
  std::size_t end = port.find_last_not_of(' ');
  if (end == std::string_view::npos) return 0;
  port = port.substr(0, end + 1);
  if (port.size() > 1 && port.back() == ':') port.remove_suffix(1);
  return DigitAt(port, port.size() - 1);
}

}  // namespace

std::string TakeCallInfo(DropFileRecord& r, std::string_view bytes) {
  TextLines t = SplitLines(bytes);
  if (t.lines.size() < kCallInfoLines) return LinesMissing(kCallInfoLines, t.lines.size());
  auto line = [&](std::size_t n) { return t.lines[n - 1]; };
  r.line.state = LineState::Remote;

  r.caller.userName = std::string(FieldValue(line(1)));
  float code = ToSingle(FieldNumber(line(2)));
  for (auto [c, speed] : kSpeedCodes)
    if (code == c) r.line.baudRate = speed;  // an unknown code leaves the speed as it was
  r.line.connectSpeed = r.line.baudRate;
  r.caller.city = line(3);
  r.caller.securityLevel = ToInt32(FieldNumber(line(4)));
  r.caller.dropMinutesLeft = HeldMinutes(FieldNumber(line(5)));
  r.caller.graphicsMode = FieldValue(line(6)) == "COLOR" ? Graphics::Ansi : Graphics::Plain;
  r.caller.password = FieldValue(line(7));
  r.caller.userRecord = ToSingle(FieldNumber(line(8)));
  r.caller.callInfoLine9 = ToInt16(FieldNumber(line(9)));
  r.caller.logonTime = FieldValue(line(10));
  // Line 11 is copied as it stands by the rewrite.
  r.caller.conferences = FieldValue(line(12));
  r.caller.callInfoLine13 = ToInt16(FieldNumber(line(13)));
  r.caller.callInfoLine14 = FieldNumber(line(14));
  r.caller.byteLimit = FieldNumber(line(15));
  r.caller.downloadBytes = FieldNumber(line(16));
  r.caller.homePhone = FieldValue(line(17));
  r.caller.lastDateOn = FieldValue(line(18));
  r.caller.expertMode = FieldValue(line(19)) == "NOVICE" ? "N" : "Y";
  r.caller.protocol = FieldValue(line(20));
  r.caller.callInfoLine21 = FieldValue(line(21));
  r.caller.timesOn = ToInt16(FieldNumber(line(22)));
  r.caller.pageLength = ToInt16(FieldNumber(line(23)));
  r.caller.callInfoLine24 = ToInt16(FieldNumber(line(24)));
  r.caller.uploads = ToInt16(FieldNumber(line(25)));
  r.caller.downloads = ToInt16(FieldNumber(line(26)));
  r.line.dataBits = FieldValue(line(27)) == "7" ? 7 : 8;
  r.line.comPort = PortOfLastCharacter(FieldValue(line(29)));
  // Taken after the port line, so that a local caller has no port at all.
  if (FieldValue(line(28)) == "LOCAL") {
    r.line.state = LineState::Local;
    r.line.comPort = 0;
    r.line.connectSpeed = 0;
  }
  return "";
}

std::string FormatCallInfo(const DropFileRecord& r, float minutesLeft) {
  TextLines t = SplitLines(r.file.bytes);
  float speedCode = ToSingle(FieldNumber(KeptLine(t, 2)));

  TextWriter w(r.file.lineEnd);
  // The drop file's own name, also when the caller typed another (ASKNAME).
  w.Text(r.caller.dropFileUserName.value_or(r.caller.userName));
  w.Text(TextFileNumber(speedCode));
  w.Text(r.caller.city);
  w.Text(TextFileInteger(r.caller.securityLevel));
  w.Text(TextFileNumber(minutesLeft));
  w.Text(r.caller.graphicsMode == Graphics::Ansi ? "COLOR" : "MONO");
  w.Text(r.caller.password);
  w.Text(TextFileNumber(r.caller.userRecord));
  w.Text(TextFileInteger(r.caller.callInfoLine9));
  w.Text(r.caller.logonTime);
  w.Text(KeptLine(t, 11));
  w.Text(r.caller.conferences);
  w.Text(TextFileInteger(r.caller.callInfoLine13));
  w.Text(TextFileNumber(r.caller.callInfoLine14));
  w.Text(TextFileNumber(r.caller.byteLimit));
  w.Text(TextFileNumber(r.caller.downloadBytes));
  w.Text(r.caller.homePhone);
  w.Text(r.caller.lastDateOn);
  w.Text(r.caller.expertMode.str() == "N" ? "NOVICE" : "EXPERT");
  w.Text(r.caller.protocol);
  w.Text(r.caller.callInfoLine21);
  w.Text(TextFileInteger(r.caller.timesOn));
  w.Text(TextFileInteger(r.caller.pageLength));
  w.Text(TextFileInteger(r.caller.callInfoLine24));
  w.Text(TextFileInteger(r.caller.uploads));
  w.Text(TextFileInteger(r.caller.downloads));
  w.Text(FormatNumber(r.line.dataBits));  // " 7" or " 8": this line has no trailing blank
  // A carrier loss has made the session local by now, and the host is told so.
  w.Text(r.line.state == LineState::Remote ? "REMOTE" : "LOCAL");
  for (std::size_t n = kCallInfoLines; n <= t.lines.size(); ++n) w.Text(t.lines[n - 1]);
  return w.bytes();
}

}  // namespace fenq
