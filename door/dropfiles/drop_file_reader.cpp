#include "door/dropfiles/drop_file_reader.h"

// The steps every drop-file reader shares around its layout's own items:
// finding and reading the file, the names, the local test, the serial line
// and the session clock.
#include <filesystem>
#include <system_error>

#include "door/dropfiles/drop_file_callinfo.h"
#include "door/dropfiles/drop_file_door32.h"
#include "door/dropfiles/drop_file_door_sys.h"
#include "door/dropfiles/drop_file_dorinfo.h"
#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_file_lines.h"
#include "door/dropfiles/drop_file_pcboard.h"
#include "door/dropfiles/drop_file_redo.h"
#include "door/line/inherited_line.h"
#include "door/line/serial_line.h"
#include "door/line/stdio_line.h"
#include "door/session/close_door.h"
#include "door/session/time_limit.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "platform/dos_file.h"

namespace fenq {

namespace fs = std::filesystem;

namespace {

bool IsTextLayout(DropLayout layout) { return layout != DropLayout::PcbBinary14 && layout != DropLayout::PcbBinary12; }

// Splits userName at its first blank. A one-word name is the first name; the
// text layouts make it the last name too.
void SplitUserName(DoorSession& s, DropLayout layout) {
  std::size_t blank = s.caller.userName.find(' ');
  if (blank != std::string::npos) {
    s.caller.firstName = s.caller.userName.substr(0, blank);
    s.caller.lastName = s.caller.userName.substr(blank + 1);
  } else {
    s.caller.firstName = s.caller.userName;
    s.caller.lastName = IsTextLayout(layout) ? s.caller.userName : "";
  }
}

[[noreturn]] void StopReading(DoorSession& s, const std::string& message) {
  LocalColor(s, 12, 0);
  LocalPrint(s, message, 1);
  EndProgram(s);
}

// The file a name stands for, its links (a host's deliberate layout)
// followed here, once: that file is read and it alone is written back.
fs::path FileOnDisk(const fs::path& found) {
  std::error_code ec;
  fs::path real = fs::canonical(found, ec);
  if (!ec) return real;
  fs::path full = fs::absolute(found, ec);
  return ec ? found : full.lexically_normal();
}

void ReadDropFile(DoorSession& s, DropLayout layout, std::string_view irqOption, std::string_view addrOption) {
  // Tried as written, then by its name in any case: a host on a Linux disk
  // may have written door.sys or Dorinfo1.Def.
  fs::path found = ResolveCaseInsensitive(s.setup.dropFilePath);
  std::error_code ec;
  if (s.setup.dropFilePath.empty() || !fs::exists(found, ec))
    StopReading(s, "Could not find ( " + s.setup.dropFilePath + " )!");
  fs::path target = FileOnDisk(found);
  FinishCutShortWriteBack(s, target);
  // Only a regular file of a drop file's size is read: a FIFO would hold the
  // door in open() for ever, a device in reading.
  std::string bytes;
  std::string why;
  FileIdentity identity;
  if (!ReadWholeFile(target, bytes, &why, kLargestDropFile, &identity)) {
    if (why == kNotARegularFile) StopReading(s, "Drop file ( " + s.setup.dropFilePath + " ) is not a regular file!");
    if (why == kFileTooLarge) StopReading(s, "Drop file ( " + s.setup.dropFilePath + " ) is too large!");
    StopReading(s, "Could not read ( " + s.setup.dropFilePath + " )!");
  }

  // A file shorter than its layout is refused whole: nothing half-read is
  // used, no port is opened and the file is never written back.
  std::string missing = LoadDropFile(s, layout, bytes);
  if (!missing.empty()) StopReading(s, "Drop file ( " + s.setup.dropFilePath + " ) is incomplete: " + missing + "!");
  s.dropFile.resolved = found.string();
  s.dropFile.target = target.string();
  s.dropFile.identity = identity;
  // A write-back killed just before its rename left its new file under a
  // temporary name; this node's door is the only writer of this file.
  RemoveStaleTemporaries(target);

  if (layout == DropLayout::Door32) {
    std::string wrong = TakeDoor32Line(s);
    if (!wrong.empty()) StopReading(s, "Drop file ( " + s.setup.dropFilePath + " ): " + wrong + "!");
  }
  TakeStdioLine(s);  // STDIO: remote whatever the port and speed lines say
  if (s.line.state == LineState::Remote) OpenSerialLine(s, irqOption, addrOption);
  StartDropFileSession(s, layout);
}

}  // namespace

bool HoldsWholeLayout(DropLayout layout, std::string_view bytes) {
  switch (layout) {
    case DropLayout::PcbBinary14:
    case DropLayout::PcbBinary12: return bytes.size() >= kPcbRecordLength;
    case DropLayout::DoorSys: return SplitLines(bytes).lines.size() >= kDoorSysLines;
    case DropLayout::CallInfo: return SplitLines(bytes).lines.size() >= kCallInfoLines;
    case DropLayout::DorInfo: return SplitLines(bytes).lines.size() >= kDorInfoLines;
    case DropLayout::Door32: return SplitLines(bytes).lines.size() >= kDoor32Lines;
  }
  return false;
}

std::string LoadDropFile(DoorSession& s, DropLayout layout, std::string_view bytes) {
  s.line.dataBits = 8;
  s.setup.sysopName = s.setup.sysopFirstName + " " + s.setup.sysopLastName;
  std::string missing;
  switch (layout) {
    case DropLayout::PcbBinary14: missing = TakePcbBinary14(s, bytes); break;
    case DropLayout::PcbBinary12: missing = TakePcbBinary12(s, bytes); break;
    case DropLayout::DoorSys: missing = TakeDoorSys(s, bytes); break;
    case DropLayout::CallInfo: missing = TakeCallInfo(s, bytes); break;
    case DropLayout::DorInfo: missing = TakeDorInfo(s, bytes); break;
    case DropLayout::Door32: missing = TakeDoor32(s, bytes); break;
  }
  if (!missing.empty()) return missing;

  if (layout != DropLayout::DorInfo) SplitUserName(s, layout);
  // The PCBoard record names a port digit of 0 or a blank for a local caller.
  if (!IsTextLayout(layout) && (s.line.comName == "COM0:" || s.line.comName == "COM :")) {
    s.line.state = LineState::Local;
    s.line.comPort = 0;
  }
  // A speed of 1 is none a line runs at: the hosts that write it mean a
  // caller at the keyboard.
  if (s.line.baudRate == 1) s.line.state = LineState::Local;
  s.dropFile.loaded = true;
  s.dropFile.bytes = std::string(bytes);
  s.dropFile.lineEnd = IsTextLayout(layout) ? SplitLines(bytes).lineEnd : "";
  return "";
}

void StartDropFileSession(DoorSession& s, DropLayout layout) {
  StartSessionClock(s, s.caller.dropMinutesLeft);
  if (layout == DropLayout::DorInfo || layout == DropLayout::CallInfo) {
    // These files carry no node number and no page bell or caller alarm.
    s.caller.pageBell = 0;
    s.caller.callerAlarm = 0;
    s.caller.nodeNumber = 1;
  }
  if (s.caller.firstName == "Sysop" || s.caller.userName == s.setup.sysopName) s.caller.userIsSysop = true;
  s.term.textColor = 7;
}

void ReadPcbBinary12(DoorSession& s, std::string_view irqOption, std::string_view addrOption) {
  ReadDropFile(s, DropLayout::PcbBinary12, irqOption, addrOption);
}
void ReadPcbBinary14(DoorSession& s, std::string_view irqOption, std::string_view addrOption) {
  ReadDropFile(s, DropLayout::PcbBinary14, irqOption, addrOption);
}
void ReadDoorSys(DoorSession& s, std::string_view irqOption, std::string_view addrOption) {
  ReadDropFile(s, DropLayout::DoorSys, irqOption, addrOption);
}
void ReadCallInfo(DoorSession& s, std::string_view irqOption, std::string_view addrOption) {
  ReadDropFile(s, DropLayout::CallInfo, irqOption, addrOption);
}
void ReadDorInfo(DoorSession& s, std::string_view irqOption, std::string_view addrOption) {
  ReadDropFile(s, DropLayout::DorInfo, irqOption, addrOption);
}
void ReadDoor32(DoorSession& s, std::string_view irqOption, std::string_view addrOption) {
  ReadDropFile(s, DropLayout::Door32, irqOption, addrOption);
}

}  // namespace fenq
