#pragma once
// A file rewritten in place (where no temporary file can take its place)
// goes through two steps, the write and the cut to length; a kill between
// them leaves the new bytes followed by the end of the old ones. A redo
// record, written whole and synced in a folder of the program's own before
// the first step and removed after the last, lets the next start finish
// such a rewrite: only when the file still holds exactly a state between
// the two that the record predicts, so a newer file written meanwhile by
// someone else is never touched.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_file.h"
#include "platform/file_identity.h"

namespace fenq {

struct RedoRecord {
  std::string target;  // the file's path, as it was rewritten
  FileIdentity identity;
  std::string before;  // its bytes before the rewrite
  std::string after;   // and the bytes it was to hold
};

// The record's bytes: one header line ("FENQREDO 1" and the sizes), then
// the path and the two contents as they are.
std::string RedoRecordBytes(const RedoRecord& record);
// The record in bytes, or nullopt when they are not one, whole.
std::optional<RedoRecord> ParseRedoRecord(std::string_view bytes);

// True when now is what the file holds when a rewrite of before into after
// (after's bytes written from the start, then the file cut to their length)
// stopped part-way: some of after's first bytes over the rest of before.
// Neither before nor after themselves is such a state.
bool IsCutShortRewrite(std::string_view now, std::string_view before, std::string_view after);

// A rules.rewriteInPlace for ReplaceFileAtomically that keeps a redo record
// at record while it rewrites the file at target.
std::function<bool(int fd, std::string_view bytes, std::string* error)> RewriteWithRedoRecord(
    std::filesystem::path record, std::string target);

enum class RedoOutcome {
  None,      // no record there
  Finished,  // the file held a rewrite cut short, and now holds the whole new bytes
  Dropped,   // the rewrite had finished, never begun, or the file has changed since: record removed
  Kept,      // a record for another file, or a file that takes no bytes now: left for a later start
};

// At the start, before the file at target is read: finishes the rewrite
// that record names, where a kill cut it short, and removes the record.
RedoOutcome FinishCutShortRewrite(const std::filesystem::path& record, const std::filesystem::path& target);

}  // namespace fenq
