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

  // "COM1:" or "COM1"; "COM0" is a caller at the host's own keyboard.
  std::string_view port = FieldValue(line(1));
  bool local = port.substr(0, 4) == "COM0";
  s.comPort = DigitAt(port, 3);
  std::int32_t speed = ToInt32(FieldNumber(line(2)));
  s.connectSpeed = speed;
  s.baudRate = speed;
  if (local) {
    s.baudRate = 1;
    s.comPort = 0;
  }
  s.dataBits = ToSingle(FieldNumber(line(3)));
  s.nodeNumber = ToSingle(FieldNumber(line(4)));
  // The host keeps the port locked at 19200.
  if (FieldValue(line(5)) == "Y" && s.baudRate != 1) s.baudRate = 19200;
  s.screenDisplay = YesFlag(line(6));
  s.printerOn = YesFlag(line(7));
  s.pageBell = YesFlag(line(8));
  s.callerAlarm = YesFlag(line(9));
  s.userName = std::string(FieldValue(line(10)));
  s.city = line(11);
  s.homePhone = FieldValue(line(12));
  s.dataPhone = FieldValue(line(13));
  s.password = FieldValue(line(14));
  s.securityLevel = ToInt32(FieldNumber(line(15)));
  s.timesOn = ToInt16(FieldNumber(line(16)));
  s.lastDateOn = FieldValue(line(17));
  // Line 18 holds the seconds left; the minutes of line 19 are what count.
  s.dropMinutesLeft = HeldMinutes(FieldNumber(line(19)));
  s.graphicsMode = FieldValue(line(20)) == "GR" ? 1 : 0;
  s.pageLength = ToInt16(FieldNumber(line(21)));
  s.expertMode = FieldValue(line(22));
  s.conferences = FieldValue(line(23));
  s.conferenceNumber = ToInt16(FieldNumber(line(24)));
  s.expireText = FieldValue(line(25));
  s.userRecord = ToSingle(FieldNumber(line(26)));
  s.protocol = FieldValue(line(27));
  s.uploads = ToInt16(FieldNumber(line(28)));
  s.downloads = ToInt16(FieldNumber(line(29)));
  s.downloadBytes = FieldNumber(line(30));
  s.byteLimit = FieldNumber(line(31));
  return "";
}

std::string FormatDoorSys(const DoorSession& s, float minutesLeft) {
  TextLines t = SplitLines(s.dropFileBytes);
  // The port, speed, data bits and lock lines go back as the host wrote them.
  std::string_view port = FieldValue(KeptLine(t, 1));
  std::int32_t speed = ToInt32(FieldNumber(KeptLine(t, 2)));
  float dataBits = ToSingle(FieldNumber(KeptLine(t, 3)));
  std::string_view locked = FieldValue(KeptLine(t, 5));

  std::string graphics = s.graphicsMode == 1 ? "GR" : (dataBits == 7 ? "7E" : "NG");
  TextWriter w(s.dropFileLineEnd);
  w.Text(port);
  w.Text(TextFileInteger(speed));
  w.Text(TextFileNumber(dataBits));
  w.Text(TextFileNumber(s.nodeNumber));
  w.Text(locked);
  w.Text(YesNo(s.screenDisplay));
  w.Text(YesNo(s.printerOn));
  w.Text(YesNo(s.pageBell));
  w.Text(YesNo(s.callerAlarm));
  // The drop file's own name, also when the caller typed another (ASKNAME).
  w.Text(s.dropFileUserName.value_or(s.userName));
  w.Text(s.city);
  w.Text(s.homePhone);
  w.Text(s.dataPhone);
  w.Text(s.password);
  w.Text(TextFileInteger(s.securityLevel));
  w.Text(TextFileInteger(s.timesOn));
  w.Text(s.lastDateOn);
  w.Text(TextFileNumber(minutesLeft * 60));
  w.Text(TextFileNumber(minutesLeft));
  w.Text(graphics);
  w.Text(TextFileInteger(s.pageLength));
  w.Text(s.expertMode);
  w.Text(s.conferences);
  w.Text(TextFileInteger(s.conferenceNumber));
  w.Text(s.expireText);
  w.Text(TextFileNumber(s.userRecord));
  w.Text(s.protocol);
  w.Text(TextFileInteger(s.uploads));
  w.Text(TextFileInteger(s.downloads));
  w.Text(TextFileNumber(s.downloadBytes));
  w.Text(TextFileNumber(s.byteLimit));
  return w.bytes();
}

}  // namespace fenq
