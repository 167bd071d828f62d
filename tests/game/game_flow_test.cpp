/*
 * Runs the title screen, the main menu and the whole program on the fixture's fake devices and
 * checks what the caller and the console get to see. The scripted keys are queued before the call,
 * because the call returns only once the game has taken them or ended. A callback queued with a
 * key runs as that key is handed out, so it sees the screen as it stood while the game was still
 * waiting. After the run the tests look at line.sent, the screen model, the log and the files in
 * the test's own folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "game/game_entry.h"
#include "game/game_header.h"
#include "game/game_text.h"
#include "game/main_menu.h"
#include "game/title_logo.h"
#include "game/title_screen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/dos_lines.h"
#include "tests/support/irregular_files.h"

namespace fenq::test {
namespace {

using GameFlow = GameFixture;

const std::string kBlock219(1, '\xDB'), kLower(1, '\xDC'), kUpper(1, '\xDF');

// The callback's copy of the screen is compared with the screen after the return: a screen that
// echoed the key or cleared itself would differ.
TEST_F(GameFlow, TitleScreenLayout) {
  std::string seen;
  keyboard.Type("x", [&] { seen = LocalText(); });
  RunTitleScreen(s);
  EXPECT_EQ(LocalRow(1), "");
  EXPECT_EQ(LocalRow(2), "");
  for (int row = 1; row <= kLogoLines; ++row) {
    std::string logo = TitleLogoLine(row);
    EXPECT_EQ(LocalRow(2 + row), logo.substr(0, logo.find_last_not_of(' ') + 1));
    // The mask keeps the foreground half of the attribute. Column 8 lies past the indent on every
    // logo line, the last one included, which starts with 7 blanks.
    EXPECT_EQ(screen.At(2 + row, 8).attr & 0x0F, 13) << "light magenta";
  }
  EXPECT_EQ(LocalRow(11), std::string(23, ' ') + GameTitle);
  EXPECT_EQ(LocalRow(13), std::string(11, ' ') + CreditLine);
  EXPECT_EQ(LocalRow(19), std::string(26, ' ') + " Press any key to continue.");
  EXPECT_EQ(seen, LocalText()) << "the key ends the wait and prints nothing";
}

TEST(TitleLogo, SpellsItsLettersInBlocksWithinTheMeasurements) {
  for (int line = 1; line <= kLogoLines; ++line) {
    std::string logo = TitleLogoLine(line);
    // The bottom line begins one column further right than the others.
    std::size_t indent = line == kLogoLines ? 7 : 6;
    EXPECT_EQ(logo.find_first_not_of(' '), indent) << "line " << line;
    EXPECT_GE(logo.size(), 67u);
    EXPECT_LE(logo.size(), 73u);
    // Blanks and three block characters of code page 437 are the whole alphabet of the logo, so a
    // stray letter or a UTF-8 byte fails here.
    EXPECT_EQ(logo.find_first_not_of(" \xDB\xDC\xDF"), std::string::npos) << "line " << line;
  }
  // Lines count from 1. A number outside the logo gives an empty string at either end.
  EXPECT_EQ(TitleLogoLine(0), "");
  EXPECT_EQ(TitleLogoLine(7), "");
}

TEST_F(GameFlow, HeaderIsALightCyanOnBlueBar) {
  ShowGameHeader(s);
  EXPECT_EQ(LocalRow(1), std::string(23, ' ') + GameTitle);
  // LocalRow would hide the blanks after the title, so the bar's full width is read by columns: 23
  // blanks, 17 characters of title and 24 blanks make 64.
  EXPECT_EQ(screen.RowText(1, 1, 64), std::string(23, ' ') + GameTitle + std::string(24, ' '));
  // The high half of 0x1B is the background, 1 for blue, and the low half the foreground, 11 for
  // light cyan. Both ends are tested because the blanks must be coloured too.
  EXPECT_EQ(screen.At(1, 1).attr, 0x1B);
  EXPECT_EQ(screen.At(1, 64).attr, 0x1B);
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
  // What is printed next starts below the bar in plain blue on black: the bar's background must
  // not run on.
  EXPECT_EQ(screen.attribute(), 0x01);
}

TEST_F(GameFlow, MenuLayout) {
  std::string shown;
  // The menu is copied when q is taken, since the closing that follows writes to the same screen.
  keyboard.Type("q", [&] { shown = LocalText(); });
  EXPECT_TRUE(Ends([&] { RunMainMenu(s, g); }));
  std::string expected = std::string(23, ' ') + GameTitle + "\n\n" + std::string(22, '\xDC') +
                         "\n[1] See Scores\n[2] Play Trivia\n[Q] Quit Game\n" + std::string(22, '\xDF') + "\n";
  // Only the start is compared; what the menu prints below its lower border is left open.
  EXPECT_EQ(shown.substr(0, expected.size()), expected);
}

// Keys the menu has no use for change nothing and show nothing.
TEST_F(GameFlow, OtherKeysAtTheMenuDoNothing) {
  for (const char* quit : {"q", "Q"}) {
    SCOPED_TRACE(quit);
    // Both rounds share one session, so the sent bytes and the game state start afresh for the
    // second.
    line.sent.clear();
    g = GameState{};
    std::size_t sentAtFirst = 0, sentAtQuit = 0;
    std::string screenAtFirst;
    // The first useless key also sets the baseline: its callback runs before the menu has acted on
    // it, so its own effect is covered as well.
    keyboard.Type("3", [&] {
      sentAtFirst = line.sent.size();
      screenAtFirst = LocalText();
    });
    // The last of these is one key of two characters. It must not pass for a 2, which would start
    // a game.
    for (const std::string& key : {std::string("x"), std::string("\r"), ExtendedKey(scan::Up), ExtendedKey(scan::Left),
                                   std::string("\x1b"), std::string("2 ")})
      keyboard.Type(key);
    keyboard.Type(quit, [&] {
      sentAtQuit = line.sent.size();
      EXPECT_EQ(LocalText(), screenAtFirst);
    });
    EXPECT_TRUE(Ends([&] { RunMainMenu(s, g); }));
    // The line keeps every byte sent, so an equal length means that nothing went out in between.
    EXPECT_EQ(sentAtQuit, sentAtFirst) << "nothing was sent between the keys";
    EXPECT_EQ(s.closing.line1, ClosingCreditLine);
    EXPECT_NE(line.sent.find("Thanks for playing"), std::string::npos);
  }
}

TEST_F(GameFlow, ScoresTwiceReturnToAFreshMenuEachTime) {
  WriteScores({{"ANN", 500}});
  keyboard.Type("1");
  keyboard.Type(" ");  // the table's pause
  keyboard.Type("1");
  keyboard.Type(" ");
  keyboard.Type("Q");
  EXPECT_TRUE(Ends([&] { RunMainMenu(s, g); }));
  // Three menus for two tables: one at the start and one after each table's pause.
  EXPECT_EQ(Count(line.sent, "See Scores"), 3);
  EXPECT_EQ(Count(line.sent, "Top-Ten Scores"), 2);
  std::size_t firstTable = line.sent.find("Top-Ten Scores");
  // The search resumes one character past the first menu's match, which yields the second menu.
  std::size_t secondMenu = line.sent.find("See Scores", line.sent.find("See Scores") + 1);
  std::size_t secondTable = line.sent.find("Top-Ten Scores", firstTable + 1);
  EXPECT_LT(firstTable, secondMenu);
  EXPECT_LT(secondMenu, secondTable);
  EXPECT_EQ(g.ScoresFromMenu, 0);
}

TEST_F(GameFlow, TheTitleKeyNeverReachesTheMenu) {
  // If this key were still waiting when the menu starts, the menu would take it as See Scores and
  // show the table.
  keyboard.Type("1");  // ends the title screen only
  keyboard.Type("q");
  EXPECT_TRUE(Ends([&] {
    RunTitleScreen(s);
    RunMainMenu(s, g);
  }));
  EXPECT_EQ(Count(line.sent, "Top-Ten Scores"), 0);
}

TEST_F(GameFlow, AGameEndedWithQShowsTheTableAndEndsTheProgram) {
  WriteQuestions({MakeQuestion("What?", 1)});
  keyboard.Type("2");
  keyboard.Type("Q");
  keyboard.Type(" ");  // the table's pause
  EXPECT_TRUE(Ends([&] { RunMainMenu(s, g); }));
  // The blank is taken only if the table really waits for a key, so an empty script proves the
  // pause.
  EXPECT_TRUE(keyboard.empty());
  EXPECT_EQ(Count(line.sent, "See Scores"), 1) << "a game never returns to the menu";
  EXPECT_EQ(Count(line.sent, "Top-Ten Scores"), 1);
  std::size_t table = line.sent.find("Top-Ten Scores");
  std::size_t closing = line.sent.find("Thanks for playing");
  EXPECT_NE(line.sent.find("Sorry You did not rank among the top ten."), std::string::npos);
  EXPECT_LT(table, closing);
  EXPECT_EQ(dir.Read("Trv1.Dat"), "") << "a score of 0 ranks nowhere";
  // The session ends without a return to the menu, and the question file must be closed all the
  // same.
  EXPECT_FALSE(g.questions.file.isOpen());
}

// A question file with no whole record in it leaves nothing to draw: the
// caller hears so and is back at the menu.
// The sysop's log says why, with the file's own error.
TEST_F(GameFlow, NoQuestionsTellsTheCallerAndReturnsToTheMenu) {
  // Each case puts its own kind of file in place and names the reason expected in the log. The 536
  // bytes are one short of a record of 537.
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* logged;  // after "question file FTRV1.DAT "
  } cases[] = {
      {"missing", [](const std::filesystem::path&) {}, "holds no whole question (0 bytes)"},
      {"empty", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::binary); },
       "holds no whole question (0 bytes)"},
      {"shorter than a record",
       [](const std::filesystem::path& p) { std::ofstream(p, std::ios::binary) << std::string(536, ' '); },
       "holds no whole question (536 bytes)"},
      {"a FIFO", [](const std::filesystem::path& p) { MakeIrregularFile(p, IrregularFile::Fifo); },
       "cannot be opened: not a regular file"},
      {"a link to /dev/zero",
       [](const std::filesystem::path& p) { MakeIrregularFile(p, IrregularFile::LinkToDevZero); },
       "cannot be opened: a link to /dev/zero, which is not a regular file"},
      {"a link to nothing",
       [](const std::filesystem::path& p) {
         // The folder exists but the file does not, so an open that creates files would succeed
         // through the link and leave one there. The last check of the loop looks for it.
         std::filesystem::create_directories(p.parent_path() / "questions");
         std::filesystem::create_symlink("questions/FTRV1.DAT", p);
       },
       "cannot be opened: a link to nothing (questions/FTRV1.DAT)"},
  };
  s.setup.logFile = "FENQTRV.LOG";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing a link takes away the link and not its target, and removing a missing file is no
    // error, so this serves before every case.
    std::filesystem::remove(dir / "FTRV1.DAT");
    std::filesystem::remove(dir / "FENQTRV.LOG");
    c.make(dir / "FTRV1.DAT");
    line.sent.clear();
    keyboard.Type("2");
    keyboard.Type(" ");  // the pause after the message
    keyboard.Type("q");
    EXPECT_TRUE(Ends([&] { RunMainMenu(s, g); }));
    EXPECT_EQ(Count(line.sent, "Sorry, no trivia questions are available right now."), 1);
    EXPECT_EQ(Count(line.sent, "Press [\x1b[1;31;40mANY KEY"), 1);
    // The menu before the message and the one after it; no question round may start in between.
    EXPECT_EQ(Count(line.sent, "See Scores"), 2);
    EXPECT_EQ(Count(line.sent, "Quit Playing"), 0);
    EXPECT_TRUE(keyboard.empty());
    const std::string log = dir.Read("FENQTRV.LOG");
    // Only the first line of the log is compared, so later entries do not matter.
    EXPECT_EQ(log.substr(0, log.find('\n') + 1),
              "2024-03-09 10:00:00 node -: question file FTRV1.DAT " + std::string(c.logged) + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "questions" / "FTRV1.DAT")) << "no file made through a link";
  }
}

// A DOOR.SYS of a caller at the host's own keyboard (COM0:), 45 minutes.
std::string LocalDoorSys() {
  return DosLines({"COM0:",      "0",          "8",           "1",        "N",        "Y",      "N",   "Y",
                   "N",          "JOHN SMITH", "SPRINGFIELD", "555-0101", "555-0102", "SECRET", "10",  "7",
                   "03-14-1994", "2700",       "45",          "GR",       "24",       "N",      "1,2", "1",
                   "12-31-1999", "12",         "Z",           "0",        "0",        "0",      "2048"});
}

// Throws an ordinary exception, not the EndRequest of an orderly end, so it takes the path for
// unexpected failures.
class FailingKeyboard final : public Keyboard {
 public:
  std::string PollKey() override { throw std::runtime_error("the keyboard went away"); }
};

// Anything else than the orderly end that reaches the top of the program
// (here a device that fails at the title screen): the door still writes the
// drop file back and gives the reason, locally and for after the end.
TEST_F(GameFlow, AnyOtherFailureStillWritesTheDropFileBack) {
  const std::string drop = LocalDoorSys();
  dir.Write("DOOR.SYS", drop);
  dir.Write("door.cfg", "DOOR.SYS\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");
  FailingKeyboard failing;
  // Replaces the fixture's scripted keyboard, so the first poll for a key fails.
  s.devices.keyboard = &failing;
  s.setup.commandTail = "door.cfg";
  s.setup.logFile = "FENQTRV.LOG";
  std::string shown = RunFenqTriviaToTheEnd(s, g);
  EXPECT_EQ(shown, "The door stopped on a failure: the keyboard went away");
  EXPECT_NE(LocalText().find(shown), std::string::npos) << LocalText();
  const std::string after = dir.Read("DOOR.SYS");
  ASSERT_NE(after, drop) << "written back";
  EXPECT_EQ(Count(after, "\r\n"), 31);
  // The file was made with a bare 45. The blanks around the number come from the write back, so
  // this cannot match the old contents.
  EXPECT_NE(after.find("\r\n 45 \r\n"), std::string::npos) << "the minutes left, line 19";
  const std::string log = dir.Read("FENQTRV.LOG");
  EXPECT_NE(log.find("end: The door stopped on a failure: the keyboard went away; drop file written back"),
            std::string::npos)
      << log;
}

TEST_F(GameFlow, TheOrderlyEndGivesItsOwnMessage) {
  // With no configuration file named, the door ends by itself, and the returned text is that end's
  // own message.
  s.setup.commandTail = "";
  EXPECT_NE(RunFenqTriviaToTheEnd(s, g).find("No configuration file given!"), std::string::npos);
}

}  // namespace
}  // namespace fenq::test
