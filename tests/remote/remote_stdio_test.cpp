// The STDIO option as a Linux BBS host uses it: the caller is already on the
// door's standard input and output, a pty the host left in cooked mode, and
// the drop file's port and speed lines describe no real port.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

#include "tests/remote/remote_fixture.h"

namespace fenq::test {
namespace {

using namespace std::chrono_literals;

// The door's pty is the caller's terminal here: what it shows, in code page 437.
bool StdioCallerSees(ConsoleSession& door, std::string_view text, std::chrono::milliseconds timeout = 10s) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    VtScreen vt(25, 80, VtScreen::Encoding::Cp437, true);
    vt.Feed(door.output());
    if (vt.Contains(text)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    door.WaitForText("\x01\x02\x03", 20ms);  // only to read more of its output
  }
}

std::string HostDoorSys() {
  DoorSysCaller caller;
  caller.port = "COM0:";
  caller.speed = "0";
  return DoorSysFile(caller);
}

TEST(RemoteStdio, CallerOnStandardIoPlaysAGame) {
  RemoteNode node("DOOR.SYS", HostDoorSys());
  node.Start({"STDIO"});
  ConsoleSession& door = *node.door;
  ASSERT_TRUE(StdioCallerSees(door, "Press any key to continue."));
  // The caller's Ctrl-C is a key like any other, not a signal.
  door.Type("\x03");
  ASSERT_TRUE(StdioCallerSees(door, "[Q] Quit Game"));
  door.Type("2");
  ASSERT_TRUE(StdioCallerSees(door, "Time-Out Bar"));
  door.Type("1");
  ASSERT_TRUE(StdioCallerSees(door, "-= CORRECT =-"));
  ASSERT_TRUE(StdioCallerSees(door, "Time-Out Bar"));
  door.Type("Q");
  ASSERT_TRUE(StdioCallerSees(door, "Press [ANY KEY] to continue:"));
  door.Type(" ");
  EXPECT_EQ(door.WaitExit(), 0);

  const std::string& got = door.output();
  // A remote session in ANSI, despite COM0: and a speed of 0.
  EXPECT_NE(got.find("\x1b[1;31;40m"), std::string::npos);
  EXPECT_NE(got.find('\f'), std::string::npos);
  EXPECT_NE(got.find("Thanks for playing"), std::string::npos);
  // Headless: no console screen is drawn on the caller's terminal.
  EXPECT_EQ(got.find("\x1b[?1049h"), std::string::npos) << "no alternate screen";
  EXPECT_EQ(got.find("Vivi Voduvu"), std::string::npos) << "no status line";
  // Raw while the door ran (no echo of the keys), cooked again afterwards.
  EXPECT_EQ(got.find("^C"), std::string::npos);
  EXPECT_TRUE(SameTermios(door.termiosAtStart(), door.TermiosNow()));

  std::vector<std::string> lines = FileLines(node.dir.Read("DOOR.SYS"));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0], "COM0:");
  EXPECT_EQ(lines[1], " 0 ");
  EXPECT_EQ(lines[9], "JOHN SMITH");
}

TEST(RemoteStdio, HangUpSignalEndsInOrderAndGivesTheModesBack) {
  RemoteNode node("DOOR.SYS", DoorSysFile({}));
  node.Start({"DOORSYS", "stdio"});
  ConsoleSession& door = *node.door;
  ASSERT_TRUE(StdioCallerSees(door, "Press any key to continue."));
  kill(door.pid(), SIGHUP);
  EXPECT_EQ(door.WaitExit(5s), 0);
  EXPECT_TRUE(SameTermios(door.termiosAtStart(), door.TermiosNow()));
  std::vector<std::string> lines = FileLines(node.dir.Read("DOOR.SYS"));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[1], " 38400 ");
}

}  // namespace
}  // namespace fenq::test
