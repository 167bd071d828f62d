#include "door/session/drop_file_reader.h"

// The steps every drop-file reader shares around its layout's own items:
// finding and reading the file, the names, the local test, the serial line
// and the session clock.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "door/dropfiles/drop_file_door32.h"
#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_file_parse.h"
#include "door/session/close_door.h"
#include "door/session/drop_file_redo.h"
#include "door/session/inherited_line.h"
#include "door/session/serial_line.h"
#include "door/session/stdio_line.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "door/terminal/time_limit.h"
#include "platform/descriptor.h"
#include "platform/dos_file.h"

namespace fenq {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void StopReading(DoorSession& s, const std::string& message) {
  LocalColor(s, 12, 0);
  LocalPrint(s, message, 1);
  EndProgram(s);
}

// The file a name stands for, its links (a host's deliberate layout)
// followed here, once: that file is read and it alone is written back.
fs::path FileOnDisk(int fd, const fs::path& found) {
  fs::path real = PathOfOpenFile(fd);
  if (!real.empty()) return real;
  std::error_code ec;
  real = fs::canonical(found, ec);
  if (!ec) return real;
  fs::path full = fs::absolute(found, ec);
  return ec ? found : full.lexically_normal();
}

struct DropFileOnDisk {
  std::string bytes;
  fs::path target;
  FileIdentity identity;
};

// Only a regular file of a drop file's size is read: a FIFO would hold the
// door in open() for ever, a device in reading. It is opened once, and what
// it stands for on disk is taken from the open file.
DropFileOnDisk ReadFromDisk(DoorSession& s, const fs::path& found) {
  std::string why;
  struct stat opened {};
  Descriptor file(OpenRegularFile(found, O_RDONLY, &why, &opened));
  if (file.get() < 0) {
    std::error_code ec;
    if (!fs::exists(found, ec)) StopReading(s, "Could not find ( " + s.setup.dropFilePath + " )!");
    if (why == kNotARegularFile) StopReading(s, "Drop file ( " + s.setup.dropFilePath + " ) is not a regular file!");
    StopReading(s, "Could not read ( " + s.setup.dropFilePath + " )!");
  }
  DropFileOnDisk disk{"", FileOnDisk(file.get(), found), IdentityOf(opened)};
  // A write-back that a kill cut short is finished first, in this same
  // file, which the descriptor then reads from its start.
  FinishCutShortWriteBack(s, disk.target);
  if (!ReadOpenFile(file.get(), disk.bytes, &why, kLargestDropFile, &opened)) {
    if (why == kFileTooLarge) StopReading(s, "Drop file ( " + s.setup.dropFilePath + " ) is too large!");
    StopReading(s, "Could not read ( " + s.setup.dropFilePath + " )!");
  }
  return disk;
}

}  // namespace

std::string LoadDropFile(DoorSession& s, DropLayout layout, std::string_view bytes) {
  s.setup.sysopName = s.setup.sysopFirstName + " " + s.setup.sysopLastName;
  ParsedDropFile parsed =
      ParseDropFile(layout, bytes, {s.setup.bbsInterface, std::string_view(s.caller.logonTime), s.setup.sysopName});
  if (!parsed.record) return parsed.missing;
  s.caller = std::move(parsed.record->caller);
  s.line = std::move(parsed.record->line);
  s.dropFile = std::move(parsed.record->file);
  return "";
}

void StartDropFileSession(DoorSession& s) {
  StartSessionClock(s, s.caller.dropMinutesLeft);
  s.term.textColor = 7;
}

void ReadDropFile(DoorSession& s, DropLayout layout, std::string_view irqOption, std::string_view addrOption) {
  // Tried as written, then by its name in any case: a host on a Linux disk
  // may have written door.sys or Dorinfo1.Def.
  fs::path found = ResolveCaseInsensitive(s.setup.dropFilePath);
  if (s.setup.dropFilePath.empty()) StopReading(s, "Could not find ( " + s.setup.dropFilePath + " )!");
  auto [bytes, target, identity] = ReadFromDisk(s, found);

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
  StartDropFileSession(s);
}

}  // namespace fenq
