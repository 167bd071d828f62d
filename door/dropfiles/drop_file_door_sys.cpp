#include "door/dropfiles/drop_file_door_sys.h"

// DOOR.SYS: one item per line. Hosts write 31 lines or the longer 52-line
// form; the door reads the first 31 and writes exactly 31 back.
#include "door/basic/basic_number.h"
#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_file_lines.h"

namespace fenq {

namespace {

float YesFlag(std::string_view line) { return FieldValue(line) == "Y" ? -1.0f : 0.0f; }
std::string YesNo(float flag) { return flag == -1 ? "Y" : "N"; }

}  // namespace

std::string TakeDoorSys(DropFileRecord& r, std::string_view bytes) {
  TextLines t = SplitLines(bytes);
  if (t.lines.size() < kDoorSysLines) return LinesMissing(kDoorSysLines, t.lines.size());
  auto line = [&](std::size_t n) { return t.lines[n - 1]; };
  r.line.state = LineState::Remote;

  // "COM1:" or "COM1"; "COM0" is a caller at the host's own keyboard.
  std::string_view port = FieldValue(line(1));
  bool local = port.substr(0, 4) == "COM0";
  r.line.comPort = DigitAt(port, 3);
  std::int32_t speed = ToInt32(FieldNumber(line(2)));
  r.line.connectSpeed = speed;
  r.line.baudRate = speed;
  if (local) {
    r.line.state = LineState::Local;
    r.line.comPort = 0;
  }
  // 7 means even parity; anything else, however large, is 8 bits.
  r.line.dataBits = ToSingle(FieldNumber(line(3))) == 7 ? 7 : 8;
  r.caller.nodeNumber = ToSingle(FieldNumber(line(4)));
  // The host keeps the port locked at 19200.
  if (FieldValue(line(5)) == "Y" && r.line.state == LineState::Remote) r.line.baudRate = 19200;
  r.caller.screenDisplay = YesFlag(line(6));
  r.caller.printerOn = YesFlag(line(7));
  r.caller.pageBell = YesFlag(line(8));
  r.caller.callerAlarm = YesFlag(line(9));
  r.caller.userName = std::string(FieldValue(line(10)));
  r.caller.city = line(11);
  r.caller.homePhone = FieldValue(line(12));
  r.caller.dataPhone = FieldValue(line(13));
  r.caller.password = FieldValue(line(14));
  r.caller.securityLevel = ToInt32(FieldNumber(line(15)));
  r.caller.timesOn = ToInt16(FieldNumber(line(16)));
  r.caller.lastDateOn = FieldValue(line(17));
  // Line 18 holds the seconds left; the minutes of line 19 are what count.
  r.caller.dropMinutesLeft = HeldMinutes(FieldNumber(line(19)));
  r.caller.graphicsMode = FieldValue(line(20)) == "GR" ? Graphics::Ansi : Graphics::Plain;
  r.caller.pageLength = ToInt16(FieldNumber(line(21)));
  r.caller.expertMode = FieldValue(line(22));
  r.caller.conferences = FieldValue(line(23));
  r.caller.conferenceNumber = ToInt16(FieldNumber(line(24)));
  r.caller.expireText = FieldValue(line(25));
  r.caller.userRecord = ToSingle(FieldNumber(line(26)));
  r.caller.protocol = FieldValue(line(27));
  r.caller.uploads = ToInt16(FieldNumber(line(28)));
  r.caller.downloads = ToInt16(FieldNumber(line(29)));
  r.caller.downloadBytes = FieldNumber(line(30));
  r.caller.byteLimit = FieldNumber(line(31));
  return "";
}

std::string FormatDoorSys(const DropFileRecord& r, float minutesLeft) {
  TextLines t = SplitLines(r.file.bytes);
  // The port, speed, data bits and lock lines go back as the host wrote them.
  std::string_view port = FieldValue(KeptLine(t, 1));
  std::int32_t speed = ToInt32(FieldNumber(KeptLine(t, 2)));
  float dataBits = ToSingle(FieldNumber(KeptLine(t, 3)));
  std::string_view locked = FieldValue(KeptLine(t, 5));

  std::string graphics = r.caller.graphicsMode == Graphics::Ansi ? "GR" : (dataBits == 7 ? "7E" : "NG");
  TextWriter w(r.file.lineEnd);
  w.Text(port);
  w.Text(TextFileInteger(speed));
  w.Text(TextFileNumber(dataBits));
  w.Text(TextFileNumber(r.caller.nodeNumber));
  w.Text(locked);
  w.Text(YesNo(r.caller.screenDisplay));
  w.Text(YesNo(r.caller.printerOn));
  w.Text(YesNo(r.caller.pageBell));
  w.Text(YesNo(r.caller.callerAlarm));
  // The drop file's own name, also when the caller typed another (ASKNAME).
  w.Text(r.caller.dropFileUserName.value_or(r.caller.userName));
  w.Text(r.caller.city);
  w.Text(r.caller.homePhone);
  w.Text(r.caller.dataPhone);
  w.Text(r.caller.password);
  w.Text(TextFileInteger(r.caller.securityLevel));
  w.Text(TextFileInteger(r.caller.timesOn));
  w.Text(r.caller.lastDateOn);
  w.Text(TextFileNumber(minutesLeft * 60));
  w.Text(TextFileNumber(minutesLeft));
  w.Text(graphics);
  w.Text(TextFileInteger(r.caller.pageLength));
  w.Text(r.caller.expertMode);
  w.Text(r.caller.conferences);
  w.Text(TextFileInteger(r.caller.conferenceNumber));
  w.Text(r.caller.expireText);
  w.Text(TextFileNumber(r.caller.userRecord));
  w.Text(r.caller.protocol);
  w.Text(TextFileInteger(r.caller.uploads));
  w.Text(TextFileInteger(r.caller.downloads));
  w.Text(TextFileNumber(r.caller.downloadBytes));
  w.Text(TextFileNumber(r.caller.byteLimit));
  return w.bytes();
}

}  // namespace fenq
