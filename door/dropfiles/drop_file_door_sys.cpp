#include "door/dropfiles/drop_file_door_sys.h"

// DOOR.SYS: one item per line. Hosts write 31 lines or the longer 52-line
// form; the door reads the first 31 and writes exactly 31 back.
#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_file_lines.h"
#include "door/dropfiles/drop_file_numbers.h"

namespace fenq {

namespace {

float YesFlag(std::string_view line) { return FieldValue(line) == "Y" ? -1.0f : 0.0f; }
std::string YesNo(float flag) { return flag == -1 ? "Y" : "N"; }

}  // namespace

std::string TakeDoorSys(DoorSession& s, std::string_view bytes) {
  TextLines t = SplitLines(bytes);
  if (t.lines.size() < kDoorSysLines) return LinesMissing(kDoorSysLines, t.lines.size());
  auto line = [&](std::size_t n) { return t.lines[n - 1]; };
  s.line.state = LineState::Remote;

  // "COM1:" or "COM1"; "COM0" is a caller at the host's own keyboard.
  std::string_view port = FieldValue(line(1));
  bool local = port.substr(0, 4) == "COM0";
  s.line.comPort = DigitAt(port, 3);
  std::int32_t speed = ToInt32(FieldNumber(line(2)));
  s.line.connectSpeed = speed;
  s.line.baudRate = speed;
  if (local) {
    s.line.state = LineState::Local;
    s.line.comPort = 0;
  }
  s.line.dataBits = ToSingle(FieldNumber(line(3)));
  s.caller.nodeNumber = ToSingle(FieldNumber(line(4)));
  // The host keeps the port locked at 19200.
  if (FieldValue(line(5)) == "Y" && s.line.state == LineState::Remote) s.line.baudRate = 19200;
  s.caller.screenDisplay = YesFlag(line(6));
  s.caller.printerOn = YesFlag(line(7));
  s.caller.pageBell = YesFlag(line(8));
  s.caller.callerAlarm = YesFlag(line(9));
  s.caller.userName = std::string(FieldValue(line(10)));
  s.caller.city = line(11);
  s.caller.homePhone = FieldValue(line(12));
  s.caller.dataPhone = FieldValue(line(13));
  s.caller.password = FieldValue(line(14));
  s.caller.securityLevel = ToInt32(FieldNumber(line(15)));
  s.caller.timesOn = ToInt16(FieldNumber(line(16)));
  s.caller.lastDateOn = FieldValue(line(17));
  // Line 18 holds the seconds left; the minutes of line 19 are what count.
  s.caller.dropMinutesLeft = HeldMinutes(FieldNumber(line(19)));
  s.caller.graphicsMode = FieldValue(line(20)) == "GR" ? Graphics::Ansi : Graphics::Plain;
  s.caller.pageLength = ToInt16(FieldNumber(line(21)));
  s.caller.expertMode = FieldValue(line(22));
  s.caller.conferences = FieldValue(line(23));
  s.caller.conferenceNumber = ToInt16(FieldNumber(line(24)));
  s.caller.expireText = FieldValue(line(25));
  s.caller.userRecord = ToSingle(FieldNumber(line(26)));
  s.caller.protocol = FieldValue(line(27));
  s.caller.uploads = ToInt16(FieldNumber(line(28)));
  s.caller.downloads = ToInt16(FieldNumber(line(29)));
  s.caller.downloadBytes = FieldNumber(line(30));
  s.caller.byteLimit = FieldNumber(line(31));
  return "";
}

std::string FormatDoorSys(const DoorSession& s, float minutesLeft) {
  TextLines t = SplitLines(s.dropFile.bytes);
  // The port, speed, data bits and lock lines go back as the host wrote them.
  std::string_view port = FieldValue(KeptLine(t, 1));
  std::int32_t speed = ToInt32(FieldNumber(KeptLine(t, 2)));
  float dataBits = ToSingle(FieldNumber(KeptLine(t, 3)));
  std::string_view locked = FieldValue(KeptLine(t, 5));

  std::string graphics = s.caller.graphicsMode == Graphics::Ansi ? "GR" : (dataBits == 7 ? "7E" : "NG");
  TextWriter w(s.dropFile.lineEnd);
  w.Text(port);
  w.Text(TextFileInteger(speed));
  w.Text(TextFileNumber(dataBits));
  w.Text(TextFileNumber(s.caller.nodeNumber));
  w.Text(locked);
  w.Text(YesNo(s.caller.screenDisplay));
  w.Text(YesNo(s.caller.printerOn));
  w.Text(YesNo(s.caller.pageBell));
  w.Text(YesNo(s.caller.callerAlarm));
  // The drop file's own name, also when the caller typed another (ASKNAME).
  w.Text(s.caller.dropFileUserName.value_or(s.caller.userName));
  w.Text(s.caller.city);
  w.Text(s.caller.homePhone);
  w.Text(s.caller.dataPhone);
  w.Text(s.caller.password);
  w.Text(TextFileInteger(s.caller.securityLevel));
  w.Text(TextFileInteger(s.caller.timesOn));
  w.Text(s.caller.lastDateOn);
  w.Text(TextFileNumber(minutesLeft * 60));
  w.Text(TextFileNumber(minutesLeft));
  w.Text(graphics);
  w.Text(TextFileInteger(s.caller.pageLength));
  w.Text(s.caller.expertMode);
  w.Text(s.caller.conferences);
  w.Text(TextFileInteger(s.caller.conferenceNumber));
  w.Text(s.caller.expireText);
  w.Text(TextFileNumber(s.caller.userRecord));
  w.Text(s.caller.protocol);
  w.Text(TextFileInteger(s.caller.uploads));
  w.Text(TextFileInteger(s.caller.downloads));
  w.Text(TextFileNumber(s.caller.downloadBytes));
  w.Text(TextFileNumber(s.caller.byteLimit));
  return w.bytes();
}

}  // namespace fenq
