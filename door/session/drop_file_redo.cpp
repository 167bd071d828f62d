/*
 * Derives the redo record's name from the drop file's path, so the write-back and the next start,
 * given the same target, arrive at the same record without storing its name anywhere.
 */
#include "door/session/drop_file_redo.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "door/session/door_log.h"
#include "platform/dos_file.h"
#include "platform/redo_record.h"

namespace fenq {

namespace fs = std::filesystem;

namespace {

// FNV-1a: the same name for the same path in every run and on every build.
std::uint64_t PathHash(const std::string& path) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : path) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

fs::path DropFileRedoRecord(const DoorSession& s, const fs::path& target) {
  if (s.setup.doorFolder.empty()) return {};
  // Nine characters of prefix, sixteen digits and the terminating null take 26 of the 32 bytes.
  char name[32];
  std::snprintf(name, sizeof name, "FENQREDO.%016llx", static_cast<unsigned long long>(PathHash(target.string())));
  return fs::path(s.setup.doorFolder) / name;
}

void FinishCutShortWriteBack(DoorSession& s, const fs::path& target) {
  fs::path record = DropFileRedoRecord(s, target);
  if (record.empty()) return;
  RemoveStaleTemporaries(record);
  // Only a rewrite finished here is logged; other outcomes pass silently and the start goes on.
  if (FinishCutShortRewrite(record, target) == RedoOutcome::Finished) LogWriteBackFinished(s, target.string());
}

}  // namespace fenq
