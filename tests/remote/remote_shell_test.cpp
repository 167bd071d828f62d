// The sysop's shell (F5) during a remote session: it runs on the console
// only. The caller's line is on hold meanwhile and never handed to it; what
// the caller types then reaches the door once the shell is left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "tests/remote/remote_fixture.h"

namespace fenq::test {
namespace {

TEST(RemoteShell, F5GivesTheShellTheConsoleAndNeverTheLine) {
  RemoteNode node("DOOR.SYS", DoorSysFile({}));
  // Notes every descriptor it was given, then waits for the test's go.
  node.dir.Write("shell.sh",
                 "#!/bin/sh\n"
                 "for f in /proc/$$/fd/*; do readlink \"$f\"; done > fds.txt\n"
                 "i=0; while [ ! -e go ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n");
  chmod((node.dir / "shell.sh").c_str(), 0755);
  ProgramOptions options;
  options.argv = {BuiltProgram("fenqtrv"), "door.cfg"};
  options.cwd = node.dir.path();
  options.env = {{"COMSPEC", (node.dir / "shell.sh").string()}};
  node.door = std::make_unique<ConsoleSession>(options);
  CallerLine& caller = node.caller;

  ASSERT_TRUE(CallerSees(caller, "Press any key to continue."));
  caller.Send(" ");
  ASSERT_TRUE(CallerSees(caller, "[Q] Quit Game"));
  caller.Send("1");  // the score table and its pause
  ASSERT_TRUE(CallerSees(caller, "Press [ANY KEY] to continue:"));

  node.door->Type("\x1b[15~");  // F5
  ASSERT_TRUE(CallerSees(caller, "Sysop has exited to DOS, please wait...")) << caller.screen().Text();
  caller.Send("z");  // typed while the shell runs
  for (int tries = 0; tries < 200 && node.dir.Read("fds.txt").empty(); ++tries)
    caller.WaitForBytes("\x01\x02\x03", std::chrono::milliseconds(20));
  std::string fds = node.dir.Read("fds.txt");
  ASSERT_FALSE(fds.empty());
  std::istringstream lines(fds);
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line, caller.slavePath()) << fds;
  node.dir.Write("go", "");

  ASSERT_TRUE(caller.WaitForBytes("Thank you for waiting!")) << caller.screen().Text();
  // The caller's key answers the prompt now, and the menu is back.
  std::size_t back = caller.received().find("Thank you for waiting!");
  for (int tries = 0; tries < 250 && caller.received().find("Quit Game", back) == std::string::npos; ++tries)
    caller.WaitForBytes("\x01\x02\x03", std::chrono::milliseconds(20));
  ASSERT_NE(caller.received().find("Quit Game", back), std::string::npos) << caller.screen().Text();
  caller.Send("q");
  EXPECT_EQ(node.door->WaitExit(), 0);
  EXPECT_TRUE(SameTermios(node.callerAtStart, caller.Termios()));
  EXPECT_TRUE(SameTermios(node.door->termiosAtStart(), node.door->TermiosNow()));
}

}  // namespace
}  // namespace fenq::test
