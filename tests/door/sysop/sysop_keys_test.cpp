// The sysop's function keys at a prompt: toggles, sending the caller back,
// and the command shell on the local console.
#include "door/sysop/sysop_keys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "door/sysop/dos_shell.h"
#include "door/terminal/input.h"
#include "door/terminal/input_line.h"
#include "door/terminal/output.h"
#include "door/terminal/session_clock.h"
#include "platform/console/keyboard.h"
#include "tests/door/doorin_fixture.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

using SysopKeyTest = DoorInFixture;

// Most tests here hand one key straight to SysopKey together with a deadline it takes by
// reference, then read back the caller record, the local screen and the bytes sent. The shell
// tests go further: COMSPEC points at a small script, F5 runs it as a real child process, and the
// file it leaves behind proves whether and how it ran. They depend on process-wide state, the
// environment and the current directory, so scoped helpers put both back when a test ends.
struct ToggleCase {
  const char* intent;
  char scanCode;
  // A pointer to member lets one loop drive three different fields of the record.
  float CallerRecord::*field;
  float before, after;
};

TEST_F(SysopKeyTest, TogglesSwapOnAndOffAndLeaveOtherValuesAlone) {
  // On is -1 and off is 0, and just these two values swap. The rows with 1 and 5 pin that a value
  // outside the pair is neither negated nor reset.
  const ToggleCase cases[] = {
      {"F3 printer on", scan::F3, &CallerRecord::printerOn, 0, -1},
      {"F3 printer off", scan::F3, &CallerRecord::printerOn, -1, 0},
      {"F4 page bell", scan::F4, &CallerRecord::pageBell, -1, 0},
      {"F4 page bell back", scan::F4, &CallerRecord::pageBell, 0, -1},
      {"F7 caller alarm", scan::F7, &CallerRecord::callerAlarm, 0, -1},
      {"F3 odd value stays", scan::F3, &CallerRecord::printerOn, 1, 1},
      {"F7 odd value stays", scan::F7, &CallerRecord::callerAlarm, 5, 5},
  };
  // An arbitrary marker: a toggle must not restart the prompt's time limit, so the value has to
  // come through the whole loop unchanged.
  double deadline = 1234;
  for (const ToggleCase& c : cases) {
    s.caller.*c.field = c.before;
    SysopKey(s, ExtendedKey(c.scanCode), deadline);
    EXPECT_EQ(s.caller.*c.field, c.after) << c.intent;
  }
  EXPECT_EQ(deadline, 1234);
}

TEST_F(SysopKeyTest, ExitToDosAndSysopNextExcludeEachOther) {
  double deadline = 0;
  s.caller.exitToDos = false;
  // One flag starts on, so Alt-X has to clear it as well as set its own; with both off the
  // exclusion would go untested.
  s.caller.sysopNext = true;
  SysopKey(s, ExtendedKey(scan::AltX), deadline);
  EXPECT_EQ(s.caller.exitToDos, true);
  EXPECT_EQ(s.caller.sysopNext, false);
  SysopKey(s, ExtendedKey(scan::AltN), deadline);
  EXPECT_EQ(s.caller.sysopNext, true);
  EXPECT_EQ(s.caller.exitToDos, false);
  SysopKey(s, ExtendedKey(scan::AltN), deadline);
  EXPECT_EQ(s.caller.sysopNext, false);
}

TEST_F(SysopKeyTest, ToggleRedrawsTheStatusLine) {
  double deadline = 0;
  // All three flags start at off, so the (P) found below can only come from the F3 press.
  s.caller.printerOn = 0;
  s.caller.pageBell = 0;
  s.caller.callerAlarm = 0;
  SysopKey(s, ExtendedKey(scan::F3), deadline);
  EXPECT_EQ(screen.RowText(23, 40, 42), "(P)");
  s.caller.exitToDos = false;
  SysopKey(s, ExtendedKey(scan::AltX), deadline);
  EXPECT_NE(screen.RowText(24).find("X10:00"), std::string::npos);
}

TEST_F(SysopKeyTest, F4SwitchesTheLocalBellAtOnce) {
  double deadline = 0;
  s.caller.pageBell = -1;
  Beep(s);
  EXPECT_EQ(screen.bellCount, 1);
  SysopKey(s, ExtendedKey(scan::F4), deadline);
  Beep(s);
  // The count is cumulative: still 1 after a second Beep means that the second one was silent.
  EXPECT_EQ(screen.bellCount, 1);
}

TEST_F(SysopKeyTest, OtherKeysDoNothing) {
  double deadline = 5;
  // Besides other function keys the list holds a plain letter, a lone zero byte and an empty key.
  // SysopKey must therefore check the length before it looks at a scan code.
  for (const std::string& key : {ExtendedKey(scan::F1), ExtendedKey(scan::F10), ExtendedKey(scan::Up), std::string("a"),
                                 std::string(1, '\0'), std::string()}) {
    SysopKey(s, key, deadline);
  }
  EXPECT_EQ(LocalText(), std::string(22, '\n'));
  EXPECT_EQ(deadline, 5);
}

TEST_F(SysopKeyTest, F8SendsTheCallerBack) {
  Remote();
  s.closing.color1 = -1;
  double deadline = 0;
  EXPECT_TRUE(Ends([&] { SysopKey(s, ExtendedKey(scan::F8), deadline); }));
  EXPECT_EQ(LocalRow(4), "Sysop requested you return to FENQ Test BBS...");
  EXPECT_EQ(screen.At(4, 1).attr, Attribute(12, 0));
  // The bell follows the text directly in the caller's bytes, so the match covers both the message
  // and its order.
  EXPECT_NE(line.sent.find("Sysop requested you return to FENQ Test BBS...\a"), std::string::npos);
  // The caller's line is still there: the closing goes to the caller too.
  EXPECT_EQ(ended.reason, EndReason::SentBack);
  EXPECT_EQ(s.line.state, LineState::Remote);
}

// Here F8 arrives through the keyboard while InputLine waits, which covers the prompt passing the
// key on; the test above calls SysopKey directly.
TEST_F(SysopKeyTest, F8AtAPromptEndsTheSession) {
  s.closing.color1 = -1;
  keyboard.Press(ExtendedKey(scan::F8));
  EXPECT_TRUE(Ends([&] { InputLine(s, "", 0, -1, 14); }));
  EXPECT_TRUE(LocalShows("Sysop requested you return to FENQ Test BBS..."));
}

// --- the command shell ---------------------------------------------------

// Sets an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  // An empty string and nullopt are different requests: the first sets the variable to nothing,
  // the second removes it. The name is kept as a bare pointer and must outlive the object, as a
  // literal does.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before the change, because the pointer from getenv may no longer be
    // valid after setenv or unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // A variable that did not exist before is removed again, not left behind empty.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Runs the test in a folder of its own (the shell keeps DS40.BSV there).
class ScopedCwd {
 public:
  // The old directory is read in the initialiser list, before the body changes it.
  explicit ScopedCwd(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~ScopedCwd() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

// The first line makes the kernel start the file through /bin/sh, and mode 0755 lets it be
// executed. The file is closed first, so the whole body is written before anything runs it.
void WriteScript(const std::filesystem::path& path, const std::string& body) {
  FILE* f = std::fopen(path.c_str(), "w");
  std::fputs(("#!/bin/sh\n" + body).c_str(), f);
  std::fclose(f);
  chmod(path.c_str(), 0755);
}

TEST(CommandInterpreter, ComspecThenShellThenBinSh) {
  {
    ScopedEnv comspec("COMSPEC", "/usr/bin/cmd");
    ScopedEnv shell("SHELL", "/bin/bash");
    EXPECT_EQ(CommandInterpreterPath(), "/usr/bin/cmd");
  }
  {
    // COMSPEC is present but empty here, and the choice must still fall through to SHELL.
    ScopedEnv comspec("COMSPEC", "");
    ScopedEnv shell("SHELL", "/bin/bash");
    EXPECT_EQ(CommandInterpreterPath(), "/bin/bash");
  }
  {
    ScopedEnv comspec("COMSPEC", std::nullopt);
    ScopedEnv shell("SHELL", std::nullopt);
    EXPECT_EQ(CommandInterpreterPath(), "/bin/sh");
  }
}

class DosShellTest : public DoorInFixture {
 protected:
  DosShellTest() : cwd(dir.path()) {
    s.devices.renderer = &console;
    s.setup.shellAllowed = true;  // the SHELL option
  }
  TempDir dir;
  // Declared after dir on purpose: members are destroyed in reverse, so the test leaves the folder
  // before TempDir goes away. The constructor also needs dir to exist already.
  ScopedCwd cwd;
  RecordingRenderer console;
};

TEST_F(DosShellTest, ShellRunsOnTheSuspendedConsoleAndTheScreenComesBack) {
  // The script writes to its own $PWD, so finding ran.txt in dir also shows that the shell starts
  // in the door's folder.
  WriteScript(dir / "shell.sh", "echo ran > \"$PWD/ran.txt\"\n");
  ScopedEnv comspec("COMSPEC", (dir / "shell.sh").string());
  Remote();
  screen.Put(10, 10, 'M', 0x1E);
  clock.SetTimeOfDay(10, 30, 0);
  double deadline = 0;
  SysopKey(s, ExtendedKey(scan::F5), deadline);
  EXPECT_EQ(dir.Read("ran.txt"), "ran\n");
  // An exact match, so a missing, repeated or reordered call on the console fails the test.
  EXPECT_EQ(console.calls, "SR");
  EXPECT_TRUE(LocalShows("Sysop has exited to DOS, please wait..."));
  EXPECT_TRUE(LocalShows("Thank you for waiting!"));
  EXPECT_NE(line.sent.find("Sysop has exited to DOS, please wait..."), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "DS40.BSV"));
  EXPECT_EQ(screen.At(10, 10).ch, 'M');
  // The deadline went in as 0 and comes out as 300 seconds from the clock's present reading, so
  // time spent in the shell does not count against the prompt's limit.
  EXPECT_EQ(deadline, WholeSecondsCount(clock) + 300);
}

TEST_F(DosShellTest, ShellPathIsRunAsAFileNeverParsed) {
  // The whole string, blank and all, is taken as one file name. If it were split into words or
  // given to a shell to parse, touch would run and create the file.
  ScopedEnv comspec("COMSPEC", "/bin/touch " + (dir / "injected").string());
  double deadline = 0;
  SysopKey(s, ExtendedKey(scan::F5), deadline);
  EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
  EXPECT_TRUE(LocalShows("Thank you for waiting!"));  // a shell that cannot start costs the door nothing
}

TEST_F(DosShellTest, ShellGetsNoOtherFilesOfTheDoor) {
  // Stands for the caller's line: open in the door, not marked close-on-exec.
  int fd = open((dir / "line").c_str(), O_CREAT | O_RDWR, 0600);
  ASSERT_GE(fd, 0);
  // A fixed number gives the script something to look for, and a descriptor made by dup2 does not
  // carry close-on-exec, so only the door's own care can keep it from the child.
  ASSERT_EQ(dup2(fd, 7), 7);
  close(fd);
  // $$ is the script's own process number, so the test looks at the descriptors the shell really
  // received.
  WriteScript(dir / "shell.sh", "if [ -e /proc/$$/fd/7 ]; then echo open; else echo closed; fi > \"$PWD/fds.txt\"\n");
  ScopedEnv comspec("COMSPEC", (dir / "shell.sh").string());
  double deadline = 0;
  SysopKey(s, ExtendedKey(scan::F5), deadline);
  close(7);
  EXPECT_EQ(dir.Read("fds.txt"), "closed\n");
}

TEST_F(DosShellTest, NoShellWithoutALocalConsole) {
  s.devices.renderer = nullptr;
  WriteScript(dir / "shell.sh", "echo ran > \"$PWD/ran.txt\"\n");
  ScopedEnv comspec("COMSPEC", (dir / "shell.sh").string());
  double deadline = 9;
  // With no renderer the key must return before it prints or restarts the limit: the screen stays
  // blank and the deadline stays 9.
  SysopKey(s, ExtendedKey(scan::F5), deadline);
  EXPECT_FALSE(std::filesystem::exists(dir / "ran.txt"));
  EXPECT_EQ(LocalText(), std::string(22, '\n'));
  EXPECT_EQ(deadline, 9);
}

// Without SHELL the key starts nothing: it tells the sysop, on the local
// screen alone, how to allow the shell, and the log notes it.
TEST_F(DosShellTest, NoShellWithoutTheShellOption) {
  s.setup.shellAllowed = false;
  s.setup.logFile = (dir / "FENQTRV.LOG").string();
  Remote();
  WriteScript(dir / "shell.sh", "echo ran > \"$PWD/ran.txt\"\n");
  ScopedEnv comspec("COMSPEC", (dir / "shell.sh").string());
  // An unusual colour, so the check further down shows that the notice puts the attribute back.
  screen.SetAttribute(Attribute(3, 0));
  double deadline = 9;
  SysopKey(s, ExtendedKey(scan::F5), deadline);
  EXPECT_FALSE(std::filesystem::exists(dir / "ran.txt"));
  EXPECT_EQ(console.calls, "");
  EXPECT_EQ(line.sent, "") << "the caller is told nothing";
  EXPECT_TRUE(LocalShows("F5: the sysop's shell is off. Start the door with SHELL to allow it."));
  EXPECT_EQ(screen.attribute(), Attribute(3, 0));
  EXPECT_EQ(deadline, 9);
  EXPECT_NE(dir.Read("FENQTRV.LOG").find("sysop shell key refused: the door was started without SHELL"),
            std::string::npos);
}

TEST_F(DosShellTest, NoShellWhenTheCallerIsOnStandardInputAndOutput) {
  // The fixture has already allowed the shell and supplied a console, so this flag alone has to
  // stop it.
  s.setup.stdioLine = true;
  WriteScript(dir / "shell.sh", "echo ran > \"$PWD/ran.txt\"\n");
  ScopedEnv comspec("COMSPEC", (dir / "shell.sh").string());
  double deadline = 9;
  SysopKey(s, ExtendedKey(scan::F5), deadline);
  EXPECT_FALSE(std::filesystem::exists(dir / "ran.txt"));
  EXPECT_EQ(console.calls, "");
}

TEST_F(DosShellTest, SavedScreenIsLoadedBackAndTheFileRemoved) {
  // The first and last cells of the 25 by 80 screen. With a character and an attribute byte for
  // each cell the file takes 25 * 80 * 2 = 4000 bytes.
  screen.Put(1, 1, 'A', 0x4F);
  screen.Put(25, 80, 'Z', 0x07);
  SaveScreen(s);
  EXPECT_EQ(std::filesystem::file_size(dir / "DS40.BSV"), 4000u);
  screen.ClearAll();
  RestoreScreen(s);
  EXPECT_EQ(screen.At(1, 1), (Cell{'A', 0x4F}));
  EXPECT_EQ(screen.At(25, 80).ch, 'Z');
  EXPECT_FALSE(std::filesystem::exists(dir / "DS40.BSV"));
  // Nothing saved: nothing changes.
  screen.Put(2, 2, 'Q', 0x07);
  // The first restore removed the file, so a second one finds nothing saved and must leave the new
  // Q alone.
  RestoreScreen(s);
  EXPECT_EQ(screen.At(2, 2).ch, 'Q');
}

}  // namespace
}  // namespace fenq::test
