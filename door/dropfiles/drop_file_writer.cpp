#include "door/dropfiles/drop_file_writer.h"

// The write-back at the end of the session: the layout's new bytes, built on
// the drop file as it is at the close, replace it in one step, so the host
// finds either its old file or the whole new one, never a half-written file.
#include <filesystem>
#include <system_error>

#include "door/dropfiles/drop_file_callinfo.h"
#include "door/dropfiles/drop_file_door_sys.h"
#include "door/dropfiles/drop_file_dorinfo.h"
#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_file_lines.h"
#include "door/dropfiles/drop_file_pcboard.h"
#include "door/dropfiles/drop_file_reader.h"
#include "door/session/time_limit.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "platform/dos_file.h"

namespace fenq {

namespace fs = std::filesystem;

namespace {

// The file opened at the start, its host's symbolic link followed: a host
// that links the node's drop file elsewhere keeps its link, and the file it
// points at is the one read and replaced.
fs::path DropFileOnDisk(const DoorSession& s) {
  fs::path target = s.dropFileResolved;
  std::error_code ec;
  fs::path real = fs::canonical(target, ec);
  return ec ? target : real;
}

// The drop file is read again at the close, and the new bytes are built on
// it: a change the sysop made from the shell while the caller played (a
// line the door keeps, such as the port or the lock line) stays. A file gone
// by then, unreadable or no longer whole keeps the bytes read at the start.
void TakeBytesAsTheyAreNow(DoorSession& s, DropLayout layout) {
  std::string bytes;
  if (!ReadWholeFile(DropFileOnDisk(s), bytes, nullptr, kLargestDropFile)) return;
  if (!HoldsWholeLayout(layout, bytes)) return;
  s.dropFileBytes = bytes;
  bool text = layout != DropLayout::PcbBinary14 && layout != DropLayout::PcbBinary12;
  s.dropFileLineEnd = text ? SplitLines(bytes).lineEnd : "";
}

std::string StoreDropFile(DoorSession& s, const std::string& bytes) {
  std::string error;
  if (!ReplaceFileAtomically(DropFileOnDisk(s), bytes, &error)) {
    LocalColor(s, 12, 0);
    LocalPrint(s, "Could not write back ( " + s.dropFilePath + " ): " + error, 1);
    return error.empty() ? "not replaced" : error;
  }
  return "";
}

}  // namespace

std::string WritePcbBinary14(DoorSession& s) {
  if (!s.dropFileLoaded) return "";
  TakeBytesAsTheyAreNow(s, DropLayout::PcbBinary14);
  return StoreDropFile(s, FormatPcbBinary14(s));
}

std::string WritePcbBinary12(DoorSession& s) {
  if (!s.dropFileLoaded) return "";
  TakeBytesAsTheyAreNow(s, DropLayout::PcbBinary12);
  s.minutesLeft = MinutesLeft(s);
  if (s.minutesLeft <= 0) s.minutesLeft = 0;
  return StoreDropFile(s, FormatPcbBinary12(s, s.minutesLeft));
}

std::string WriteDoorSys(DoorSession& s) {
  if (!s.dropFileLoaded) return "";
  TakeBytesAsTheyAreNow(s, DropLayout::DoorSys);
  return StoreDropFile(s, FormatDoorSys(s, MinutesLeft(s)));
}

std::string WriteCallInfo(DoorSession& s) {
  if (!s.dropFileLoaded) return "";
  TakeBytesAsTheyAreNow(s, DropLayout::CallInfo);
  return StoreDropFile(s, FormatCallInfo(s, MinutesLeft(s)));
}

std::string WriteDorInfo(DoorSession& s) {
  if (!s.dropFileLoaded) return "";
  TakeBytesAsTheyAreNow(s, DropLayout::DorInfo);
  return StoreDropFile(s, FormatDorInfo(s, MinutesLeft(s)));
}

std::string WriteBackDropFile(DoorSession& s) {
  const std::string& i = s.bbsInterface;
  if (i == "PCB14") return WritePcbBinary14(s);
  if (i == "PCB121" || i == "PCB122") return WritePcbBinary12(s);
  if (i == "DOORSYS") return WriteDoorSys(s);
  if (i == "WILDCAT") return WriteCallInfo(s);
  if (i == "RBBS") return WriteDorInfo(s);
  // "LOCAL": the caller was asked at the keyboard and there is no file.
  // "DOOR32": no host reads DOOR32.SYS back; it stays as the host wrote it.
  return "";
}

}  // namespace fenq
