// The one write loop: every byte, in order, through a pipe that takes a
// little at a time; a full non-blocking pipe given up at once or waited on;
// positional writes that leave the descriptor's offset alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/write_all.h"

namespace fenq {
namespace {

// Owns both ends. A test that closes one itself must set it to -1, or the destructor closes that
// number again.
struct Pipe {
  Pipe() {
    EXPECT_EQ(pipe(fds), 0);
    (void)fcntl(fds[0], F_SETPIPE_SZ, 4096);
  }
  ~Pipe() {
    for (int fd : fds)
      if (fd >= 0) close(fd);
  }
  // Only the write end changes; reads still block.
  void NonBlocking() { fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK); }
  // Returns once read gives 0 or fails, so the write end must be closed first.
  std::string ReadAll() {
    std::string got;
    char buf[1024];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
    return got;
  }
  int fds[2] = {-1, -1};
};

// The 26-letter cycle does not divide 4096, so a lost or swapped block of that size shows up as a
// mismatch.
std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

TEST(WriteAll, EveryByteInOrderThroughAPipeThatTakesALittleAtATime) {
  for (bool nonBlocking : {false, true}) {
    Pipe p;
    if (nonBlocking) p.NonBlocking();
    std::string text = Pattern(256 * 1024);
    std::string got;
    // The text is far larger than the pipe, so without a reader running alongside, the blocking
    // write would never return.
    std::thread reader([&] { got = p.ReadAll(); });
    EXPECT_TRUE(WriteAll(p.fds[1], text, nonBlocking ? 10000 : 0));
    // This close is the reader's end of input; without it join would hang.
    close(p.fds[1]);
    p.fds[1] = -1;
    reader.join();
    EXPECT_EQ(got, text) << (nonBlocking ? "non-blocking" : "blocking");
  }
}

TEST(WriteAll, AFullNonBlockingPipeIsGivenUpAtOnceWithoutAWait) {
  Pipe p;
  p.NonBlocking();
  errno = 0;
  // The read end stays open but unread, so the pipe fills and the error is EAGAIN, not EPIPE.
  EXPECT_FALSE(WriteAll(p.fds[1], Pattern(64 * 1024)));
  EXPECT_EQ(errno, EAGAIN);
}

TEST(WriteAll, AFarEndThatIsGoneEndsTheWaitForRoom) {
  struct sigaction ignore {};
  struct sigaction old {};
  ignore.sa_handler = SIG_IGN;
  // By default SIGPIPE would kill the test process before EPIPE could be seen.
  sigaction(SIGPIPE, &ignore, &old);
  Pipe p;
  p.NonBlocking();
  close(p.fds[0]);
  p.fds[0] = -1;
  errno = 0;
  EXPECT_FALSE(WriteAll(p.fds[1], "bytes", 60000));
  EXPECT_EQ(errno, EPIPE);
  sigaction(SIGPIPE, &old, nullptr);
}

TEST(WriteAllAt, WritesAtTheOffsetAndLeavesTheDescriptorsOwn) {
  char name[] = "/tmp/fenq-write-all-XXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  // The open descriptor keeps the file alive, and nothing is left behind if a later check fails.
  unlink(name);
  ASSERT_TRUE(WriteAll(fd, "0123456789"));
  EXPECT_TRUE(WriteAllAt(fd, "ab", 3));
  // Still 10 from the first write, though "ab" went over "34" at offset 3.
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 10);
  char buf[16] = {};
  EXPECT_EQ(pread(fd, buf, sizeof buf, 0), 10);
  EXPECT_EQ(std::string(buf), "012ab56789");
  close(fd);
}

}  // namespace
}  // namespace fenq
