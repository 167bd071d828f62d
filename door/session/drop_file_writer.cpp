#include "door/session/drop_file_writer.h"

// The write-back at the end of the session: the layout's new bytes, built on
// the drop file as it is at the close, replace it in one step, so the host
// finds either its old file or the whole new one, never a half-written file.
// Only the file read at the start is written: a link or another file put in
// its place meanwhile is left as it is, and the write-back reported.
#include <filesystem>
#include <optional>
#include <system_error>

#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_file_lines.h"
#include "door/dropfiles/drop_file_parse.h"
#include "door/session/door_options.h"
#include "door/session/drop_file_redo.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "door/terminal/time_limit.h"
#include "platform/dos_file.h"
#include "platform/redo_record.h"

namespace fenq {

namespace fs = std::filesystem;

namespace {

// The file read at the start; a session that read none (a test's own)
// names its file as resolved.
fs::path DropFileOnDisk(const DoorSession& s) {
  return s.dropFile.target.empty() ? fs::path(s.dropFile.resolved) : fs::path(s.dropFile.target);
}

// The drop file is read again at the close, and the new bytes are built on
// it: a change the sysop made from the shell while the caller played (a
// line the door keeps, such as the port or the lock line) stays. A file gone
// by then, unreadable, no longer whole, or no longer the file read at the
// start keeps the bytes read at the start.
void TakeBytesAsTheyAreNow(DoorSession& s, DropLayout layout) {
  std::string bytes;
  FileIdentity now;
  if (!ReadWholeFile(DropFileOnDisk(s), bytes, nullptr, kLargestDropFile, &now)) return;
  if (s.dropFile.identity.known && now != s.dropFile.identity) return;
  if (!HoldsWholeLayout(layout, bytes)) return;
  s.dropFile.bytes = bytes;
  s.dropFile.lineEnd = IsTextLayout(layout) ? SplitLines(bytes).lineEnd : "";
}

// The time written back is what the caller has: a grant below 0 (a host's
// -300) or a session that ran past its end leaves 0 minutes, never less.
float MinutesToWriteBack(DoorSession& s) {
  float minutes = MinutesLeft(s);
  return minutes <= 0 ? 0 : minutes;
}

std::string StoreDropFile(DoorSession& s, const std::string& bytes) {
  const fs::path file = DropFileOnDisk(s);
  ReplaceRules rules;
  if (s.dropFile.identity.known) rules.expected = s.dropFile.identity;
  fs::path record = DropFileRedoRecord(s, file);
  if (!record.empty()) rules.rewriteInPlace = RewriteWithRedoRecord(record, file.string());
  std::string error;
  if (!ReplaceFileAtomically(file, bytes, &error, rules)) {
    LocalColor(s, 12, 0);
    LocalPrint(s, "Could not write back ( " + s.setup.dropFilePath + " ): " + error, 1);
    return error.empty() ? "not replaced" : error;
  }
  return "";
}

}  // namespace

DropFileRecord DropFileOf(const DoorSession& s) { return {s.caller, s.line, s.dropFile}; }

std::string WriteBackDropFile(DoorSession& s) {
  // "LOCAL": the caller was asked at the keyboard and there is no file.
  // DOOR32.SYS: no host reads it back; it stays as the host wrote it.
  std::optional<DropLayout> layout = LayoutOfInterface(s.setup.bbsInterface);
  if (!layout || *layout == DropLayout::Door32 || !s.dropFile.loaded) return "";
  TakeBytesAsTheyAreNow(s, *layout);
  // PCBOARD.SYS of PCBoard 14 holds no time left; the 12's keeps it in the
  // session too.
  float minutes = *layout == DropLayout::PcbBinary14 ? 0 : MinutesToWriteBack(s);
  if (*layout == DropLayout::PcbBinary12) s.time.minutesLeft = minutes;
  return StoreDropFile(s, FormatDropFile(*layout, DropFileOf(s), minutes, s.time.minutesAdjust));
}

}  // namespace fenq
