#include "door/dropfiles/drop_file_parse.h"

#include "door/dropfiles/drop_file_callinfo.h"
#include "door/dropfiles/drop_file_door32.h"
#include "door/dropfiles/drop_file_door_sys.h"
#include "door/dropfiles/drop_file_dorinfo.h"
#include "door/dropfiles/drop_file_lines.h"
#include "door/dropfiles/drop_file_pcboard.h"

namespace fenq {

namespace {

// Splits userName at its first blank. A one-word name is the first name; the
// text layouts make it the last name too.
void SplitUserName(CallerRecord& caller, DropLayout layout) {
  std::size_t blank = caller.userName.find(' ');
  if (blank != std::string::npos) {
    caller.firstName = caller.userName.substr(0, blank);
    caller.lastName = caller.userName.substr(blank + 1);
  } else {
    caller.firstName = caller.userName;
    caller.lastName = IsTextLayout(layout) ? caller.userName : "";
  }
}

std::string TakeLayout(DropFileRecord& r, DropLayout layout, std::string_view bytes, const DropFileContext& context) {
  switch (layout) {
    case DropLayout::PcbBinary14: return TakePcbBinary14(r, bytes);
    case DropLayout::PcbBinary12: return TakePcbBinary12(r, bytes, context.bbsInterface == "PCB122");
    case DropLayout::DoorSys: return TakeDoorSys(r, bytes);
    case DropLayout::CallInfo: return TakeCallInfo(r, bytes);
    case DropLayout::DorInfo: return TakeDorInfo(r, bytes);
    case DropLayout::Door32: return TakeDoor32(r, bytes);
  }
  return "";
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

ParsedDropFile ParseDropFile(DropLayout layout, std::string_view bytes, const DropFileContext& context) {
  ParsedDropFile parsed;
  DropFileRecord r;
  r.caller.logonTime = context.logonTime;
  parsed.missing = TakeLayout(r, layout, bytes, context);
  if (!parsed.missing.empty()) return parsed;

  if (layout != DropLayout::DorInfo) SplitUserName(r.caller, layout);
  // The PCBoard record names a port digit of 0 or a blank for a local caller.
  if (!IsTextLayout(layout) && (r.line.comName == "COM0:" || r.line.comName == "COM :")) {
    r.line.state = LineState::Local;
    r.line.comPort = 0;
  }
  // A speed of 1 is none a line runs at: the hosts that write it mean a
  // caller at the keyboard.
  if (r.line.baudRate == 1) r.line.state = LineState::Local;
  if (layout == DropLayout::DorInfo || layout == DropLayout::CallInfo) {
    // These files carry no node number and no page bell or caller alarm.
    r.caller.pageBell = 0;
    r.caller.callerAlarm = 0;
    r.caller.nodeNumber = 1;
  }
  if (r.caller.firstName == "Sysop" || r.caller.userName == context.sysopName) r.caller.userIsSysop = true;
  r.file.loaded = true;
  r.file.bytes = std::string(bytes);
  r.file.lineEnd = IsTextLayout(layout) ? SplitLines(bytes).lineEnd : "";
  parsed.record = std::move(r);
  return parsed;
}

bool IsTextLayout(DropLayout layout) { return layout != DropLayout::PcbBinary14 && layout != DropLayout::PcbBinary12; }

std::string FormatDropFile(DropLayout layout, const DropFileRecord& r, float minutesLeft, float minutesAdjust) {
  switch (layout) {
    case DropLayout::PcbBinary14: return FormatPcbBinary14(r, minutesAdjust);
    case DropLayout::PcbBinary12: return FormatPcbBinary12(r, minutesLeft, minutesAdjust);
    case DropLayout::DoorSys: return FormatDoorSys(r, minutesLeft);
    case DropLayout::CallInfo: return FormatCallInfo(r, minutesLeft);
    case DropLayout::DorInfo: return FormatDorInfo(r, minutesLeft);
    case DropLayout::Door32: break;  // never written back
  }
  return "";
}

}  // namespace fenq
