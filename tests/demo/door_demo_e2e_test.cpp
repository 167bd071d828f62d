// The demo door on a pseudo-terminal, as a sysop starts it from a batch file:
// the start-up messages, a LOCAL session from the login to the closing, and
// the console given back as it was found.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

ProgramOptions Demo(const TempDir& dir, std::vector<std::string> args, bool onTerminal = true) {
  ProgramOptions options;
  options.argv = {BuiltProgram("door_demo")};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.cwd = dir.path();
  options.onTerminal = onTerminal;
  return options;
}

struct StartFailure {
  const char* intent;
  std::vector<std::string> args;
  const char* message;
  bool examples;
};

TEST(DoorDemoEndToEnd, StartUpFailuresShowTheirMessageAndExitZero) {
  TempDir dir;
  const StartFailure cases[] = {
      {"no argument", {}, "No configuration file given!", true},
      {"LOCAL alone", {"local"}, "Must still include a configuration file for local mode use!", true},
      {"missing file", {"nosuch.cfg", "LOCAL"}, "Configuration file ( NOSUCH.CFG ) not found!", false},
  };
  for (const StartFailure& c : cases) {
    ConsoleSession door(Demo(dir, c.args));
    EXPECT_EQ(door.WaitExit(), 0) << c.intent;
    // Still on the screen once the program has given the console back.
    EXPECT_TRUE(door.screen().Contains(c.message)) << c.intent << "\n" << door.screen().Text();
    EXPECT_EQ(door.screen().Contains("DOOR DOORCONF.CFG LOCAL  (for local mode use)"), c.examples) << c.intent;
    EXPECT_TRUE(SameTermios(door.termiosAtStart(), door.TermiosNow())) << c.intent;
  }
}

TEST(DoorDemoEndToEnd, StartUpFailureWithoutAConsoleStillExitsZero) {
  TempDir dir;
  ConsoleSession door(Demo(dir, {}, false));
  EXPECT_EQ(door.WaitExit(), 0);
  EXPECT_TRUE(door.screen().Contains("No configuration file given!"));  // on standard error
}

TEST(DoorDemoEndToEnd, LocalSessionFromLoginToClosing) {
  TempDir dir;
  dir.Write("Door.Cfg", "DOOR.SYS\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");
  ConsoleSession door(Demo(dir, {"door.cfg", "local"}));
  ASSERT_TRUE(door.WaitForText("Please enter your full complete name?"));
  door.Type("jane doe\r");
  ASSERT_TRUE(door.WaitForText("Do you want ANSI graphics (Y/N)?"));
  door.Type("y\r");
  ASSERT_TRUE(door.WaitForText("Press [ANY KEY] to continue:"));
  EXPECT_TRUE(door.screen().Contains("Demo door for JANE DOE."));
  EXPECT_TRUE(door.screen().Contains("Red Green Blue"));
  // The status lines: the caller, a local session, the title.
  EXPECT_TRUE(door.screen().Contains("(Local) JANE DOE"));
  EXPECT_TRUE(door.screen().Contains("Door Demo 1.0"));
  // Colours reach the console: "Red" in light red.
  int row = 0;
  for (int r = 1; r <= 25 && row == 0; ++r)
    if (door.Row(r).find("Red Green Blue") != std::string::npos) row = r;
  ASSERT_NE(row, 0);
  EXPECT_EQ(VtScreen::PcColour(door.screen().At(row, 1).fg), 12);

  door.Type("x");
  EXPECT_EQ(door.WaitExit(), 0);
  EXPECT_TRUE(SameTermios(door.termiosAtStart(), door.TermiosNow()));
  // The closing text was drawn before the console went back to its own
  // screen, so it is looked for in what the program wrote.
  EXPECT_NE(door.output().find("Closing Door"), std::string::npos);
  EXPECT_NE(door.output().find("Returning you to FENQ Test BBS"), std::string::npos);
}

TEST(DoorDemoEndToEnd, SysopShellGetsTheConsoleInItsOwnModes) {
  TempDir dir;
  dir.Write("door.cfg", "DOOR.SYS\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");
  dir.Write("shell.sh", "#!/bin/sh\nstty -a > stty.txt\necho SHELL-WAS-HERE\n");
  chmod((dir / "shell.sh").c_str(), 0755);
  ProgramOptions options = Demo(dir, {"door.cfg", "LOCAL", "SHELL"});
  options.env = {{"COMSPEC", (dir / "shell.sh").string()}};
  ConsoleSession door(options);
  ASSERT_TRUE(door.WaitForText("Please enter your full complete name?"));
  door.Type("jo\rn\r");
  ASSERT_TRUE(door.WaitForText("Press [ANY KEY] to continue:"));
  door.Type("\x1b[15~");  // F5
  ASSERT_TRUE(door.WaitForText("Thank you for waiting!"));
  EXPECT_NE(door.output().find("SHELL-WAS-HERE"), std::string::npos);
  // The shell had the terminal as the door found it: lines and echo.
  std::string modes = dir.Read("stty.txt");
  EXPECT_EQ(modes.find("-icanon"), std::string::npos) << modes;
  EXPECT_NE(modes.find("icanon"), std::string::npos) << modes;
  EXPECT_EQ(modes.find("-echo "), std::string::npos) << modes;
  door.Type("x");  // raw again: one key answers the prompt
  EXPECT_EQ(door.WaitExit(), 0);
  EXPECT_TRUE(SameTermios(door.termiosAtStart(), door.TermiosNow()));
}

TEST(DoorDemoEndToEnd, TerminateSignalAtAPromptEndsInAnOrderlyWay) {
  TempDir dir;
  dir.Write("door.cfg", "DOOR.SYS\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");
  ConsoleSession door(Demo(dir, {"door.cfg", "LOCAL"}));
  ASSERT_TRUE(door.WaitForText("Please enter your full complete name?"));
  door.Type("jo\rn\r");
  ASSERT_TRUE(door.WaitForText("Press [ANY KEY] to continue:"));
  kill(door.pid(), SIGTERM);
  EXPECT_EQ(door.WaitExit(), 0);
  EXPECT_NE(door.output().find("Carrier Dropped..."), std::string::npos) << door.output();
  EXPECT_TRUE(SameTermios(door.termiosAtStart(), door.TermiosNow()));
}

}  // namespace
}  // namespace fenq::test
