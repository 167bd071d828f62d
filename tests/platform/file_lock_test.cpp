// The lock on a lock file: between processes, between two opens in one
// process, with every wait bounded and the timer's signal given back.
#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/lock_waiters.h"
#include "tests/support/pty_harness.h"

namespace fenq {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using test::TempDir;
using Mode = FileLock::Mode;

TEST(FileLock, OneWriterOrManyReaders) {
  TempDir dir;
  const fs::path path = dir / "Trv1.Lck";
  {
    FileLock writer(path, Mode::Exclusive, milliseconds(0));
    ASSERT_TRUE(writer.locked()) << writer.why();
    // A second open of the same file, in the same process, is turned away:
    // the lock is the open file's, not the process's.
    FileLock second(path, Mode::Exclusive, milliseconds(0));
    EXPECT_FALSE(second.locked());
    EXPECT_NE(second.why().find("locked by another program"), std::string::npos) << second.why();
    EXPECT_FALSE(FileLock(path, Mode::Shared, milliseconds(0)).locked());
  }
  FileLock reader(path, Mode::Shared, milliseconds(0));
  ASSERT_TRUE(reader.locked()) << reader.why();
  EXPECT_TRUE(FileLock(path, Mode::Shared, milliseconds(0)).locked()) << "readers share";
  EXPECT_FALSE(FileLock(path, Mode::Exclusive, milliseconds(0)).locked()) << "a writer waits for the readers";
}

// The lock file is made by the first writer, with the name as spelled, and
// found again in any case; a reader alone never makes one.
TEST(FileLock, TheLockFileAndItsName) {
  TempDir dir;
  {
    FileLock reader(dir / "Trv1.Lck", Mode::Shared, milliseconds(0));
    EXPECT_FALSE(reader.locked());
    EXPECT_FALSE(fs::exists(dir / "Trv1.Lck"));
  }
  dir.Write("TRV1.LCK", "");
  FileLock writer(dir / "Trv1.Lck", Mode::Exclusive, milliseconds(0));
  EXPECT_TRUE(writer.locked()) << writer.why();
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "Trv1.Lck"))) << "the lock file there is taken";
  EXPECT_FALSE(FileLock(dir / "trv1.lck", Mode::Exclusive, milliseconds(0)).locked());
}

TEST(FileLock, ALinkToNothingInTheLockFilesPlaceIsRefused) {
  TempDir dir;
  fs::create_symlink(dir / "elsewhere" / "Trv1.Lck", dir / "Trv1.Lck");
  FileLock writer(dir / "Trv1.Lck", Mode::Exclusive, milliseconds(0));
  EXPECT_FALSE(writer.locked());
  EXPECT_NE(writer.why().find("a link to nothing"), std::string::npos) << writer.why();
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

// A process waits while the test holds the lock, and gets it once the test
// lets go. A signal that comes meanwhile (a hang-up, whose handler only
// notes it) does not end the wait before its time.
TEST(FileLock, AWaitEndsWhenTheHolderLetsGo) {
  TempDir dir;
  const fs::path path = dir / "Trv1.Lck";
  test::HeldLock held(path, true);
  ASSERT_TRUE(held.locked());
  pid_t waiter = fork();
  ASSERT_GE(waiter, 0);
  if (waiter == 0) {
    held.Release();
    struct sigaction noted {};
    noted.sa_handler = [](int) {};
    sigemptyset(&noted.sa_mask);
    sigaction(SIGHUP, &noted, nullptr);
    FileLock lock(path, Mode::Exclusive, milliseconds(20'000));
    _exit(lock.locked() ? 0 : 1);
  }
  EXPECT_TRUE(test::WaitForLockWaiters({waiter}));
  kill(waiter, SIGHUP);
  EXPECT_TRUE(test::WaitForLockWaiters({waiter})) << "waiting again after the signal";
  held.Release();
  int status = 0;
  ASSERT_EQ(waitpid(waiter, &status, 0), waiter);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A holder that never lets go: the wait gives up at its bound, says so, and
// leaves no timer signal behind for the program's own handler.
TEST(FileLock, AWaitGivesUpAtItsBound) {
  TempDir dir;
  test::HeldLock stuck(dir / "Trv1.Lck", true);
  ASSERT_EQ(signal(SIGALRM, SIG_DFL), SIG_DFL);
  auto start = std::chrono::steady_clock::now();
  FileLock lock(dir / "Trv1.Lck", Mode::Shared, milliseconds(100));
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(lock.locked());
  EXPECT_EQ(lock.why(), (dir / "Trv1.Lck").string() + ": locked by another program for 0.1 seconds");
  EXPECT_GE(waited, milliseconds(100));
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGALRM));
  EXPECT_EQ(signal(SIGALRM, SIG_DFL), SIG_DFL) << "the handler given back";
}

}  // namespace
}  // namespace fenq
