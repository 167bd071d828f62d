#pragma once
// Locks as another process holds them, and who waits for one: for the tests
// of nodes that contend for the score lock. A test holds a lock with
// HeldLock (its descriptor is closed by a forked child at once, since an
// open-file-description lock lives on in every copy of its descriptor),
// starts the processes that must wait, and waits for each to be seen
// waiting for the lock before it lets go.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fenq::test {

class HeldLock {
 public:
  HeldLock(const std::filesystem::path& path, bool exclusive) {
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    struct flock whole {};
    whole.l_type = exclusive ? F_WRLCK : F_RDLCK;
    whole.l_whence = SEEK_SET;
    locked_ = fd_ >= 0 && fcntl(fd_, F_OFD_SETLK, &whole) == 0;
  }
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

  bool locked() const { return locked_; }
  // Lets go; a forked child calls it first thing, so that only the test
  // holds the lock.
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    locked_ = false;
  }

 private:
  int fd_ = -1;
  bool locked_ = false;
};

// True while pid waits for a lock in fcntl(F_OFD_SETLKW), as
// /proc/PID/syscall shows it: the number of the system call the process is
// in and its arguments in hex ("running" while it runs). Each process is
// asked on its own: /proc/locks, read in several reads while other tests
// take and drop locks, may list an entry twice or miss one.
inline bool WaitsForALock(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::string fd, command;
  if (!(in >> number >> fd >> command) || number != SYS_fcntl) return false;
  return std::stoul(command, nullptr, 16) == static_cast<unsigned long>(F_OFD_SETLKW);
}

// Waits until every one of pids waits for a lock; false after 20 seconds.
inline bool WaitForLockWaiters(std::vector<pid_t> pids) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // One seen waiting waits on until the test lets go of the lock.
  while (!pids.empty()) {
    if (WaitsForALock(pids.back())) {
      pids.pop_back();
      continue;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << pids.size() << " processes still not waiting for the lock, process " << pids.back()
                    << " among them";
      return false;
    }
    std::this_thread::yield();
  }
  return true;
}

}  // namespace fenq::test
