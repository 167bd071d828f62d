#pragma once
// What a drop file says, as one record: the caller, the caller's line, and
// the file's bytes kept for the write-back. The readers make it from bytes
// (drop_file_parse.h) and the writers make bytes from it again; start-up
// copies it into the session.
#include <string_view>

#include "door/dropfiles/caller_record.h"
#include "door/dropfiles/kept_drop_file.h"
#include "door/line/caller_line.h"

namespace fenq {

struct DropFileRecord {
  CallerRecord caller;
  CallerLine line;
  KeptDropFile file;
};

// What a reader needs from outside the file.
struct DropFileContext {
  // The interface word: PCB122 puts the PCBoard 11.8/12.x caller on COM2.
  std::string_view bbsInterface;
  // HH:MM of the door's start: the logon time, which CALLINFO.BBS replaces
  // with its own.
  std::string_view logonTime;
  // The sysop's name as configured: a caller of that name is the sysop.
  std::string_view sysopName;
};

}  // namespace fenq
