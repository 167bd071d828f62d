// The caller's line going away in the middle of a session: the caller hangs
// up at a question, or the host sends SIGHUP or SIGTERM. Each ends the door in
// order with exit code 0 and the drop file written back, well before a host
// that sends SIGTERM about five seconds after the hang-up kills the door.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

#include "tests/remote/remote_fixture.h"
#include "tests/support/dos_lines.h"

namespace fenq::test {
namespace {

using namespace std::chrono_literals;

// A Wildcat CALLINFO.BBS for a caller on COM1 at 38400 (speed code 5).
std::string RemoteCallInfo() {
  return DosLines({"JOHN SMITH",
                   "5",
                   "SPRINGFIELD, IL",
                   "50",
                   "60",
                   "COLOR",
                   "SECRET",
                   "1234",
                   "3",
                   "14:05",
                   "LINE ELEVEN, KEPT",
                   "ABC",
                   "4",
                   "12345.5",
                   "1024",
                   "256.25",
                   "217-555-0101",
                   "03-14-1994",
                   "NOVICE",
                   "Z",
                   "12-31-1999",
                   "57",
                   "24",
                   "9",
                   "5",
                   "11",
                   "8",
                   "REMOTE",
                   "COM1",
                   "EXTRA LINE 30"});
}

TEST(RemoteHangUp, CallerHangsUpAtAQuestion) {
  RemoteNode node("CALLINFO.BBS", RemoteCallInfo());
  node.Start();
  ASSERT_NO_FATAL_FAILURE(UpToTheQuestion(node.caller));
  node.caller.HangUp();
  // The deadline is the host's: it kills a door still there after ~5 s.
  EXPECT_EQ(node.door->WaitExit(5s), 0);
  EXPECT_NE(node.door->output().find("Carrier Dropped..."), std::string::npos);

  std::vector<std::string> lines = FileLines(node.dir.Read("CALLINFO.BBS"));
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0], "JOHN SMITH");
  EXPECT_EQ(lines[27], "LOCAL") << "the carrier loss made the session local";
  EXPECT_EQ(lines[28], "COM1");
  EXPECT_EQ(lines[29], "EXTRA LINE 30");
  // A pty whose far end has closed is hung up for good: its modes can no
  // longer be read or set, so only the console's are compared here.
  EXPECT_TRUE(SameTermios(node.door->termiosAtStart(), node.door->TermiosNow()));
}

struct SignalCase {
  const char* intent;
  int signal;
  bool atQuestion;  // else at the title screen
};

TEST(RemoteHangUp, HostSignalsEndTheSessionInOrder) {
  const SignalCase cases[] = {
      {"SIGHUP at the title", SIGHUP, false},
      {"SIGHUP at a question", SIGHUP, true},
      {"SIGTERM at a question", SIGTERM, true},
  };
  for (const SignalCase& c : cases) {
    DoorSysCaller caller;
    caller.pageBell = "N";
    caller.callerAlarm = "Y";
    RemoteNode node("DOOR.SYS", DoorSysFile(caller));
    node.Start();
    if (c.atQuestion) {
      ASSERT_NO_FATAL_FAILURE(UpToTheQuestion(node.caller)) << c.intent;
    } else {
      ASSERT_TRUE(CallerSees(node.caller, "Press any key to continue.")) << c.intent;
    }
    kill(node.door->pid(), c.signal);
    EXPECT_EQ(node.door->WaitExit(5s), 0) << c.intent;
    EXPECT_NE(node.door->output().find("Carrier Dropped..."), std::string::npos) << c.intent;

    std::vector<std::string> lines = FileLines(node.dir.Read("DOOR.SYS"));
    ASSERT_EQ(lines.size(), 31u) << c.intent;
    EXPECT_EQ(lines[0], "COM1:") << c.intent;
    // The toggles go back as the host gave them.
    EXPECT_EQ(lines[5], "Y") << c.intent;
    EXPECT_EQ(lines[6], "N") << c.intent;
    EXPECT_EQ(lines[7], "N") << c.intent;
    EXPECT_EQ(lines[8], "Y") << c.intent;
    EXPECT_EQ(lines[9], "JOHN SMITH") << c.intent;
    EXPECT_TRUE(lines[18] == " 45 " || lines[18] == " 44 ") << c.intent << ": " << lines[18];
    EXPECT_TRUE(SameTermios(node.callerAtStart, node.caller.Termios())) << c.intent;
    EXPECT_TRUE(SameTermios(node.door->termiosAtStart(), node.door->TermiosNow())) << c.intent;
  }
}

}  // namespace
}  // namespace fenq::test
