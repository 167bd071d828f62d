#pragma once
// The BBS drop-file writers: the file written back, in the layout it was
// read in, when the caller leaves.
#include <string>

#include "door/dropfiles/drop_file_record.h"
#include "door/record/door_session.h"

namespace fenq {

// The drop file's record as the session holds it now: what the writers
// build the file's new bytes from.
DropFileRecord DropFileOf(const DoorSession& s);

// Rewrites the drop file in the layout it was read in (nothing for LOCAL and
// DOOR32). Returns "" when the file was written (or there was nothing to
// write), else why not; a failure is reported on the local screen too, and
// the door still ends.
std::string WriteBackDropFile(DoorSession& s);

}  // namespace fenq
