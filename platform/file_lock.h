#pragma once
// A lock that holds between machines as well as between processes: an
// open-file-description lock (fcntl F_OFD_SETLKW) on the whole of a regular
// lock file. NFS (v4, or v3 with its lock daemon) and SMB carry such a lock
// to the server; flock() on a folder they refuse or keep on one machine. A
// file that is replaced whole by a rename is locked through a lock file
// beside it that is never replaced: a lock on the file itself would stay
// behind with the old file, and the next writer would open the new one
// unlocked. The lock belongs to the open file, not to the process, so a
// child started meanwhile or a second lock of the same process never
// shares or drops it by accident; it goes when the descriptor is closed, by
// the destructor or by the process's end, a kill included.
#include <chrono>
#include <filesystem>
#include <string>

namespace fenq {

class FileLock {
 public:
  enum class Mode { Shared, Exclusive };

  // Opens path read-write as one of the program's own files (OpenOwnFile:
  // found without regard to case, a link followed only to a regular file)
  // and waits at most wait for the lock; a wait of zero only takes a lock
  // that is free now. An exclusive lock creates a missing lock file empty
  // with this spelling. A shared one never does (a reader run by another
  // user, root's cron job say, would leave a file the writers may not
  // open), and one that may not open the file for writing opens it for
  // reading. Every wait is bounded: a lock held for ever by a stopped or
  // stuck process gives up with why() saying so.
  FileLock(const std::filesystem::path& path, Mode mode, std::chrono::milliseconds wait);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool locked() const { return locked_; }
  // Why the lock was not taken: the lock file that could not be opened, or
  // the time waited.
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  bool locked_ = false;
  std::string why_;
};

}  // namespace fenq
