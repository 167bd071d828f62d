// A start-up failure with the caller already on a DOOR32.SYS socket: one
// neutral line to the caller, the details kept for standard error unless
// standard error is that same socket.
#include "door/session/startup_failure.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "door/session/close_door.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "tests/door/doorin_fixture.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

class StartupFailureTest : public DoorInFixture {
 protected:
  StartupFailureTest() {
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    s.setup.bbsInterface = "DOOR32";
    s.line.commType = 2;
    s.line.commHandle = pair[0];
  }
  ~StartupFailureTest() override {
    close(pair[0]);
    close(pair[1]);
  }
  std::string CallerGot() {
    shutdown(pair[0], SHUT_WR);
    std::string got;
    char buf[256];
    for (ssize_t n; (n = read(pair[1], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
    return got;
  }
  int pair[2] = {-1, -1};
};

TEST_F(StartupFailureTest, TheCallerGetsOneNeutralLineAndTheSysopTheDetails) {
  std::string message = "Error -9 opening comm port\n";
  TellCallerOfStartupFailure(s, message);
  EXPECT_EQ(CallerGot(), "This door is not available right now.\r\n");
  EXPECT_EQ(message, "Error -9 opening comm port\n") << "standard error is not the caller's line here";
}

TEST_F(StartupFailureTest, NothingForStandardErrorWhenItIsTheCallersLine) {
  int savedError = dup(2);
  ASSERT_GE(savedError, 0);
  dup2(pair[0], 2);
  std::string message = "Drop file ( /bbs/node1/door32.sys ) is incomplete!\n";
  TellCallerOfStartupFailure(s, message);
  dup2(savedError, 2);
  close(savedError);
  EXPECT_EQ(message, "");
  EXPECT_EQ(CallerGot(), "This door is not available right now.\r\n");
}

TEST_F(StartupFailureTest, NoLineYetNoLineToTell) {
  // A handle that is not a line (or a local session) reaches no caller, and
  // the failure about it is the sysop's alone.
  for (int handle : {0, -1}) {
    s.line.commHandle = handle;
    std::string message = "details\n";
    TellCallerOfStartupFailure(s, message);
    EXPECT_EQ(message, "details\n");
  }
  s.line.commHandle = pair[0];
  s.line.commType = 0;
  std::string message = "details\n";
  TellCallerOfStartupFailure(s, message);
  EXPECT_EQ(CallerGot(), "");
}

TEST_F(StartupFailureTest, EndProgramTellsTheCallerAndLogs) {
  TempDir dir;
  s.setup.logFile = (dir / "FENQTRV.LOG").string();
  LocalPrint(s, "Error -9 opening comm port", 1);
  std::string shown;
  try {
    EndProgram(s);
  } catch (const EndRequest& end) {
    shown = CloseSession(s, end);
  }
  EXPECT_EQ(shown, "Error -9 opening comm port\n");
  EXPECT_EQ(CallerGot(), "This door is not available right now.\r\n");
  EXPECT_NE(dir.Read("FENQTRV.LOG").find("start-up failed: Error -9 opening comm port"), std::string::npos);
}

}  // namespace
}  // namespace fenq::test
