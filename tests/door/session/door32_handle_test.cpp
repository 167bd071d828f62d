// The kind of descriptor a DOOR32.SYS handle must be: comm type 2 a socket,
// 1 a terminal, open for reading and writing. Anything else stops the door
// with what it is; only a socket or a terminal is ever told so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "door/record/door_session.h"
#include "door/session/inherited_line.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

// Runs a table of descriptors through TakeDoor32Line and Door32HandleReachesCaller, each row
// pairing a comm type with a handle opened for it. The opener runs inside the loop, so the
// handle's number is known only then and is put in place of N in the expected text. The two
// answers are checked separately because they can differ: a terminal under comm type 2 is refused
// yet reaches the caller, while a read-only one is refused and does not. Descriptors stay open
// until the last row is done.
struct HandleCase {
  const char* intent;
  int commType;
  std::function<int()> open;  // the handle, open in the test
  std::string wrong;          // what TakeDoor32Line says, "N" for the handle's number; "" for a line
  bool reachesCaller;
};

TEST(Door32Handle, EachCommTypeTakesItsOwnKindOfLineOnly) {
  TempDir dir;
  dir.Write("file", "the host's own data\n");
  CallerLine pty;
  std::vector<int> opened;
  auto keep = [&](int fd) {
    opened.push_back(fd);
    return fd;
  };
  auto socketEnd = [&] {
    int pair[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    keep(pair[1]);
    return keep(pair[0]);
  };
  // The other end is 1 - end, so pipeEnd(1) returns the writing end, ends[1], and keeps ends[0]
  // open beside it.
  auto pipeEnd = [&](int end) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    keep(ends[1 - end]);
    return keep(ends[end]);
  };
  auto file = [&](int mode) { return keep(open((dir / "file").c_str(), mode)); };
  // O_NOCTTY keeps the terminal from becoming the test process's own controlling terminal.
  auto terminal = [&](int mode) { return keep(open(pty.slavePath().c_str(), mode | O_NOCTTY)); };
  const HandleCase cases[] = {
      {"a socket for comm type 2", 2, socketEnd, "", true},
      {"a terminal for comm type 1", 1, [&] { return terminal(O_RDWR); }, "", true},
      {"a regular file", 2, [&] { return file(O_RDWR); }, "comm type 2 needs a socket, and handle N is a regular file",
       false},
      {"a write-only file", 2, [&] { return file(O_WRONLY); },
       "comm type 2 needs a socket, and handle N is a regular file", false},
      {"a regular file for comm type 1", 1, [&] { return file(O_RDWR); },
       "comm type 1 needs a terminal, and handle N is a regular file", false},
      {"a pipe's reading end", 1, [&] { return pipeEnd(0); }, "comm type 1 needs a terminal, and handle N is a pipe",
       false},
      {"a pipe's writing end", 2, [&] { return pipeEnd(1); }, "comm type 2 needs a socket, and handle N is a pipe",
       false},
      {"a device", 2, [&] { return keep(open("/dev/null", O_RDWR)); },
       "comm type 2 needs a socket, and handle N is a device", false},
      {"a socket for comm type 1: the caller is on it all the same", 1, socketEnd,
       "comm type 1 needs a terminal, and handle N is a socket", true},
      {"a terminal for comm type 2", 2, [&] { return terminal(O_RDWR); },
       "comm type 2 needs a socket, and handle N is a terminal", true},
      {"a write-only terminal", 1, [&] { return terminal(O_WRONLY); },
       "comm handle N is not open for reading and writing", true},
      {"a read-only terminal", 1, [&] { return terminal(O_RDONLY); },
       "comm handle N is not open for reading and writing", false},
  };
  for (const HandleCase& c : cases) {
    SCOPED_TRACE(c.intent);
    DoorSession s;
    s.setup.bbsInterface = "DOOR32";
    s.line.commType = c.commType;
    s.line.commHandle = c.open();
    // A failed open gives -1, which would otherwise go on to be compared as if it were a handle.
    ASSERT_GT(s.line.commHandle, 0);
    std::string wrong = c.wrong;
    // The search includes both spaces, so n is the space before the letter and n + 1 the letter
    // itself. An empty text has no match and stays empty.
    if (std::size_t n = wrong.find(" N "); n != std::string::npos)
      wrong.replace(n + 1, 1, std::to_string(s.line.commHandle));
    EXPECT_EQ(TakeDoor32Line(s), wrong);
    EXPECT_EQ(Door32HandleReachesCaller(s), c.reachesCaller);
  }
  for (int fd : opened) close(fd);
  // Rows that opened the file for writing must not have left a byte in it.
  EXPECT_EQ(dir.Read("file"), "the host's own data\n");
}

}  // namespace
}  // namespace fenq::test
