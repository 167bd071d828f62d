// The sysop's keys at the console while the caller on the line waits at the
// top-ten table's pause: the toggles and F8, and a chat started with F10 and
// ended with ESC.
#include <gtest/gtest.h>

#include <cctype>
#include <string_view>

#include "tests/remote/remote_fixture.h"

namespace fenq::test {
namespace {

bool IsClock(std::string_view t) {
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  return t.size() == 5 && digit(t[0]) && digit(t[1]) && t[2] == ':' && digit(t[3]) && digit(t[4]);
}

// Two HH:MM clocks with the given character between them.
bool HasClockPair(std::string_view row, char between) {
  for (std::size_t i = 0; i + 11 <= row.size(); ++i)
    if (IsClock(row.substr(i, 5)) && row[i + 5] == between && IsClock(row.substr(i + 6, 5))) return true;
  return false;
}

// Plays one right answer and quits, up to the table's Press-any-key pause.
void UpToTheTablePause(RemoteNode& node) {
  ASSERT_NO_FATAL_FAILURE(UpToTheQuestion(node.caller));
  ASSERT_NO_FATAL_FAILURE(RightAnswerThenTheTable(SideOf(node.caller)));
}

TEST(RemoteSysopKeys, TogglesThenF8SendTheCallerBack) {
  RemoteNode node("DOOR.SYS", DoorSysFile({}));  // printer N, page bell Y, alarm N
  node.Start();
  ASSERT_NO_FATAL_FAILURE(UpToTheTablePause(node));
  ConsoleSession& door = *node.door;
  // The status line: the flags on its first row, the sysop's toggle before
  // the clock on its second.
  auto secondRowShows = [&](char between) {
    for (int tries = 0; tries < 250; ++tries) {
      if (HasClockPair(door.Row(24), between)) return true;
      door.WaitForText("\x01", std::chrono::milliseconds(20));
    }
    return false;
  };
  ASSERT_TRUE(door.WaitForText("(B)")) << door.screen().Text();
  EXPECT_TRUE(secondRowShows(' ')) << door.Row(24);
  door.Type("\x1b[13~");  // F3: printer
  door.Type("\x1b[14~");  // F4: page bell
  door.Type("\x1b[18~");  // F7: caller alarm
  EXPECT_TRUE(door.WaitForText("(PA)")) << door.screen().Text();
  door.Type("\x1bx");  // Alt-X: down to DOS after the caller
  EXPECT_TRUE(secondRowShows('X')) << door.Row(24);
  door.Type("\x1bn");  // Alt-N: the sysop next instead
  EXPECT_TRUE(secondRowShows('N')) << door.Row(24);
  door.Type(kF8);

  ASSERT_TRUE(CallerSees(node.caller, "Sysop requested you return to FENQ Test BBS...")) << node.caller.screen().Text();
  ASSERT_TRUE(CallerSees(node.caller, "Returning you to FENQ Test BBS . . . Please wait . . ."));
  EXPECT_TRUE(node.caller.screen().Contains("Closing Door . . . Click!"));
  const std::string& got = node.caller.received();
  EXPECT_NE(got.find('\a', got.find("Sysop requested")), std::string::npos) << "the message rings the caller's bell";
  EXPECT_EQ(door.WaitExit(), 0);
  EXPECT_NE(door.output().find("Sysop requested you return"), std::string::npos) << "shown locally too";

  std::vector<std::string> lines = FileLines(node.dir.Read("DOOR.SYS"));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[6], "Y") << "printer switched on";
  EXPECT_EQ(lines[7], "N") << "page bell switched off";
  EXPECT_EQ(lines[8], "Y") << "caller alarm switched on";
  EXPECT_TRUE(SameTermios(node.callerAtStart, node.caller.Termios()));
  EXPECT_TRUE(SameTermios(door.termiosAtStart(), door.TermiosNow()));
}

TEST(RemoteSysopKeys, ChatWithF10AndEsc) {
  RemoteNode node("DOOR.SYS", DoorSysFile({}));
  node.Start();
  ASSERT_NO_FATAL_FAILURE(UpToTheTablePause(node));
  ConsoleSession& door = *node.door;
  CallerLine& caller = node.caller;

  door.Type(kF10);
  ASSERT_TRUE(CallerSees(caller, "Hello, JOHN SMITH. This is Ann Sysop.")) << caller.screen().Text();
  EXPECT_TRUE(caller.screen().Contains("Sysop started chat at "));

  // The caller's side in its input colour (11), the sysop's in 10.
  caller.Send("hi there ");
  ASSERT_TRUE(CallerSees(caller, "This is Ann Sysop. hi there"));
  EXPECT_NE(caller.received().find("\x1b[1;36;40mh"), std::string::npos);
  door.Type("yo");
  ASSERT_TRUE(CallerSees(caller, "hi there yo"));
  EXPECT_NE(caller.received().find("\x1b[1;32;40my"), std::string::npos);

  // The line reaches column 79: its last word moves down, as typed. What the
  // caller typed is never run as a macro or a colour code.
  caller.Send(" " + std::string(21, 'a') + " @USER@@X0C");
  int row = 0;
  for (int tries = 0; tries < 200 && row == 0; ++tries) {
    CallerSees(caller, "@USER@@X0C", std::chrono::milliseconds(20));
    for (int r = 1; r <= 25; ++r)
      if (caller.screen().Row(r).rfind("@USER@@X0C", 0) == 0) row = r;
  }
  ASSERT_NE(row, 0) << caller.screen().Text();
  EXPECT_EQ(caller.screen().Row(row - 1).find("@USER@"), std::string::npos) << "erased from the line above";

  door.Type("\x1b");  // ESC on the console ends the chat
  ASSERT_TRUE(CallerSees(caller, "Sysop ended chat at ")) << caller.screen().Text();
  // The door waits for the prompt's key again; its text was printed before
  // the wait began and is not printed again.
  std::size_t ended = caller.received().rfind("Sysop ended chat at ");
  caller.Send(" ");
  EXPECT_EQ(door.WaitExit(), 0);
  caller.Drain();
  EXPECT_EQ(caller.received().find("ANY KEY", ended), std::string::npos);
  EXPECT_NE(caller.received().find("Thanks for playing", ended), std::string::npos);
}

}  // namespace
}  // namespace fenq::test
