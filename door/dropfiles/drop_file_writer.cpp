// The write-back at the end of the session: the layout's new bytes replace
// the drop file in one step, so the host finds either its old file or the
// whole new one, never a half-written file.
#include <filesystem>
#include <system_error>

#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_files.h"
#include "door/terminal/output.h"
#include "door/session/time_limit.h"
#include "platform/dos_file.h"

namespace fenq {

namespace fs = std::filesystem;

namespace {

std::string StoreDropFile(DoorSession& s, const std::string& bytes) {
  fs::path target = s.dropFileResolved;
  // A host that links the node's drop file elsewhere keeps its link: the
  // file it points at is the one replaced.
  std::error_code ec;
  fs::path real = fs::canonical(target, ec);
  if (!ec) target = real;
  std::string error;
  if (!ReplaceFileAtomically(target, bytes, &error)) {
    LocalColor(s, 12, 0);
    LocalPrint(s, "Could not write back ( " + s.dropFilePath + " ): " + error, 1);
    return error.empty() ? "not replaced" : error;
  }
  return "";
}

}  // namespace

std::string WritePcbBinary14(DoorSession& s) {
  if (!s.dropFileLoaded) return "";
  return StoreDropFile(s, FormatPcbBinary14(s));
}

std::string WritePcbBinary12(DoorSession& s) {
  if (!s.dropFileLoaded) return "";
  s.minutesLeft = MinutesLeft(s);
  if (s.minutesLeft <= 0) s.minutesLeft = 0;
  return StoreDropFile(s, FormatPcbBinary12(s, s.minutesLeft));
}

std::string WriteDoorSys(DoorSession& s) {
  if (!s.dropFileLoaded) return "";
  return StoreDropFile(s, FormatDoorSys(s, MinutesLeft(s)));
}

std::string WriteCallInfo(DoorSession& s) {
  if (!s.dropFileLoaded) return "";
  return StoreDropFile(s, FormatCallInfo(s, MinutesLeft(s)));
}

std::string WriteDorInfo(DoorSession& s) {
  if (!s.dropFileLoaded) return "";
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
