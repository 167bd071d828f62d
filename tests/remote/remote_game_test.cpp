// A whole game as the caller on the line sees it: the title, the menu, a
// question answered right and one answered wrong, the top-ten table and the
// way back to the BBS. The door runs on its own console pty; the caller is
// on the far end of the pty pair the drop file names as COM1:.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/remote/remote_fixture.h"

namespace fenq::test {
namespace {

void PlayOneRightOneWrong(RemoteNode& node) {
  CallerLine& caller = node.caller;
  ASSERT_TRUE(CallerSees(caller, "Press any key to continue.")) << caller.screen().Text();
  EXPECT_TRUE(caller.screen().Contains("Fenquarrow Trivia"));
  caller.Send(" ");
  ASSERT_TRUE(CallerSees(caller, "[Q] Quit Game")) << caller.screen().Text();
  caller.Send("2");
  ASSERT_TRUE(CallerSees(caller, "Time-Out Bar")) << caller.screen().Text();
  EXPECT_TRUE(caller.screen().Contains(kQuestion));
  caller.Send("1");
  ASSERT_TRUE(CallerSees(caller, "-= CORRECT =-")) << caller.screen().Text();
  ASSERT_TRUE(CallerSees(caller, "Time-Out Bar")) << caller.screen().Text();
  EXPECT_TRUE(caller.screen().Contains("Correct:  1"));
  caller.Send("3");
  ASSERT_TRUE(CallerSees(caller, "-= IN-CORRECT =-")) << caller.screen().Text();
  ASSERT_TRUE(CallerSees(caller, "Time-Out Bar")) << caller.screen().Text();
  caller.Send("Q");
  ASSERT_TRUE(CallerSees(caller, "Press [ANY KEY] to continue:")) << caller.screen().Text();
  EXPECT_TRUE(caller.screen().Contains("Fenquarrow  Top-Ten Scores"));
  EXPECT_TRUE(caller.screen().Contains("JOHN SMITH"));
  caller.Send(" ");
  EXPECT_EQ(node.door->WaitExit(), 0);
  caller.Drain();
}

TEST(RemoteGame, AnsiCallerPlaysAWholeGame) {
  RemoteNode node("DOOR.SYS", DoorSysFile({}));
  node.Start();
  ASSERT_NO_FATAL_FAILURE(PlayOneRightOneWrong(node));
  const std::string& got = node.caller.received();

  // Colour as ANSI sequences; a clear screen is the form feed a BBS
  // terminal program clears on, then the erase an ordinary terminal needs.
  EXPECT_NE(got.find("\x1b[1;31;40m"), std::string::npos) << "light red on black";
  EXPECT_NE(got.find("\f\x1b[2J\x1b[H"), std::string::npos);
  // A terminal that takes the form feed for a line feed: the question
  // screen is gone when the top-ten table is drawn.
  std::size_t table = got.find("Top-Ten Scores");
  ASSERT_NE(table, std::string::npos);
  VtScreen ordinary(25, 80, VtScreen::Encoding::Cp437, false);
  ordinary.Feed(std::string_view(got).substr(0, table));
  EXPECT_FALSE(ordinary.Contains("Time-Out Bar")) << ordinary.Text();
  // The table's prompt erases itself with back, blank, back once answered.
  EXPECT_NE(got.find("\b \b\b \b"), std::string::npos);
  EXPECT_NE(got.find("Thanks for playing"), std::string::npos) << "the game's closing line";
  // The sysop's screen showed the same, with the status line below it.
  EXPECT_NE(node.door->output().find("Thanks for playing"), std::string::npos);
  EXPECT_NE(node.door->output().find("(38400) JOHN SMITH"), std::string::npos);

  // Both terminals are handed back as the door found them.
  EXPECT_TRUE(SameTermios(node.callerAtStart, node.caller.Termios()));
  EXPECT_TRUE(SameTermios(node.door->termiosAtStart(), node.door->TermiosNow()));

  // The drop file is written back for the BBS: 31 lines, the caller's name.
  std::vector<std::string> lines = FileLines(node.dir.Read("DOOR.SYS"));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[9], "JOHN SMITH");
  EXPECT_EQ(lines[19], "GR");
}

TEST(RemoteGame, PlainCallerGetsNoEscapeByteAtAll) {
  DoorSysCaller plain;
  plain.graphics = "NG";
  RemoteNode node("DOOR.SYS", DoorSysFile(plain));
  node.Start();
  ASSERT_NO_FATAL_FAILURE(PlayOneRightOneWrong(node));
  const std::string& got = node.caller.received();
  EXPECT_EQ(got.find('\x1b'), std::string::npos);
  EXPECT_NE(got.find('\f'), std::string::npos) << "a clear screen is a form feed alone in plain mode";
  EXPECT_NE(got.find("\r\n"), std::string::npos);
  // The local screen still has its colours.
  EXPECT_NE(node.door->output().find("\x1b["), std::string::npos);
  EXPECT_TRUE(SameTermios(node.callerAtStart, node.caller.Termios()));
  EXPECT_TRUE(SameTermios(node.door->termiosAtStart(), node.door->TermiosNow()));
}

}  // namespace
}  // namespace fenq::test
