#pragma once
// The drop file as the reader found it, kept for the write-back at the end
// (door/session/drop_file_writer.h). The writers rebuild the file from these
// bytes, so the parts the door does not interpret (the bytes after a
// PCBOARD.SYS record, CALLINFO.BBS lines past the ones it rewrites) go back
// unchanged.
#include <string>

#include "platform/file_identity.h"

namespace fenq {

struct KeptDropFile {
  bool loaded = false;   // a reader has filled the fields below
  std::string resolved;  // the file opened: its name in the case found on disk
  std::string bytes;     // every byte of the file as read (again at the close)
  std::string lineEnd;   // text layouts: "\r\n", "\n" or "\r", as the file used
  // The file read, a host's link followed once at the start, and its device
  // and inode then: the write-back goes to this file alone, never to a link
  // or another file put in its place during the session.
  std::string target;
  FileIdentity identity;
};

}  // namespace fenq
