#pragma once
// The drop file's redo record (platform/redo_record.h): kept in the door's
// own folder while the write-back rewrites the drop file in place, and
// looked at by the next start before the drop file is read.
#include <filesystem>

#include "door/record/door_session.h"

namespace fenq {

// The record for the drop file at target: FENQREDO. and sixteen hex digits
// of a hash of target's path, so the nodes that share the door's folder,
// each with its own drop file, never share a record. "" when the session
// keeps none (no doorFolder).
std::filesystem::path DropFileRedoRecord(const DoorSession& s, const std::filesystem::path& target);

// At the start: a write-back of target that a kill cut short is finished
// (and logged), and whatever the record's own writer left is removed.
void FinishCutShortWriteBack(DoorSession& s, const std::filesystem::path& target);

}  // namespace fenq
