// The sysop's shell (F5) during a remote session: it runs on the console
// only. The caller's line is on hold meanwhile and never handed to it; what
// the caller types then reaches the door once the shell is left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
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
  options.argv = {BuiltProgram("fenqtrv"), "door.cfg", "SHELL"};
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

// A host runs the door on the caller's own pty with a drop file that says
// the caller is local (DOOR.SYS COM0:), and the sysop forgot STDIO: the
// door takes that pty for its console, and the caller's F5 (ESC [ 15 ~)
// would be the sysop's shell key. Without SHELL on the command line it
// starts nothing: the key only says, on that screen, how to allow it (and
// the log notes it). With SHELL the shell starts, as the sysop asked.
TEST(RemoteShell, TheShellKeyStartsAShellOnlyWithShell) {
  for (bool shell : {false, true}) {
    SCOPED_TRACE(shell ? "with SHELL" : "without SHELL");
    DoorSysCaller local;
    local.port = "COM0:";
    local.speed = "0";
    RemoteNode node("DOOR.SYS", DoorSysFile(local));
    node.dir.Write("shell.sh", "#!/bin/sh\necho ran > ran.txt\n");
    chmod((node.dir / "shell.sh").c_str(), 0755);
    ProgramOptions options;
    options.argv = {BuiltProgram("fenqtrv"), "door.cfg"};
    if (shell) options.argv.emplace_back("SHELL");
    options.cwd = node.dir.path();
    options.env = {{"COMSPEC", (node.dir / "shell.sh").string()}};
    ConsoleSession callersPty(options);
    ASSERT_TRUE(callersPty.WaitForText("Press any key to continue.")) << callersPty.screen().Text();
    callersPty.Type(" ");
    ASSERT_TRUE(callersPty.WaitForText("[Q] Quit Game")) << callersPty.screen().Text();
    callersPty.Type("1");
    ASSERT_TRUE(callersPty.WaitForText("Press [ANY KEY] to continue:")) << callersPty.screen().Text();
    callersPty.Type("\x1b[15~");  // F5, as the caller's terminal sends it
    if (shell) {
      ASSERT_TRUE(callersPty.WaitForText("Thank you for waiting!")) << callersPty.screen().Text();
      EXPECT_EQ(node.dir.Read("ran.txt"), "ran\n");
    } else {
      ASSERT_TRUE(callersPty.WaitForText("Start the door with SHELL to allow it.")) << callersPty.screen().Text();
      EXPECT_FALSE(callersPty.screen().Contains("Sysop has exited to DOS"));
    }
    callersPty.Type(" ");
    ASSERT_TRUE(callersPty.WaitForText("[Q] Quit Game")) << callersPty.screen().Text();
    callersPty.Type("q");
    EXPECT_EQ(callersPty.WaitExit(), 0);
    const std::vector<std::string> log = DoorLogEvents(node.dir);
    auto logged = [&](const std::string& event) { return std::find(log.begin(), log.end(), event) != log.end(); };
    if (shell) {
      EXPECT_TRUE(logged("node 1: sysop went to the shell"));
    } else {
      EXPECT_FALSE(std::filesystem::exists(node.dir / "ran.txt")) << "no shell ran";
      EXPECT_TRUE(logged("node 1: sysop shell key refused: the door was started without SHELL"));
      EXPECT_FALSE(logged("node 1: sysop went to the shell"));
    }
  }
}

}  // namespace
}  // namespace fenq::test
