/*
 * Plays scripted keys into RunConfigUtility on fake devices and checks the screen cells, the
 * cursor and the bytes saved. A test queues its whole script before it calls Run, since nothing is
 * polled until then. Checks queued with Then run between two keys, while the utility is still in
 * its loop; checks after Run see the state it left behind. A script that does not choose Exit is
 * ended by ScriptEnded, and exited tells the two endings apart.
 */
#include "config/config_menu.h"

#include <filesystem>

#include "config/title_screen.h"
#include "tests/config/config_fixture.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

class ConfigMenuTest : public ConfigFixture {
 protected:
  void ExpectMenuShows(int item) {
    EXPECT_EQ(state.MenuSelection, item);
    // Items count from 1 and the table from 0: item 4 is kMenuItems[3].
    const MenuItem& m = kMenuItems[static_cast<std::size_t>(item - 1)];
    EXPECT_TRUE(CellsAre(2, m.highlightColumn, m.highlight, kHighlight)) << item;
    EXPECT_TRUE(CellsAre(22, m.helpColumn, m.help, A(11, 0))) << item;
  }
  // Runs the utility until the script is spent (or it exits).
  void Run() {
    try {
      RunConfigUtility(state);
      exited = true;
    } catch (const ScriptEnded&) {
    }
  }
  void ExpectExitScreen() {
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(exited);
    EXPECT_TRUE(CellsAre(4, 5, "FENQTRV", A(12, 0)));
    int column = 5;
    for (const ExitPiece& p : kExitCreditLine) {
      EXPECT_TRUE(CellsAre(4, column, p.text, A(p.colour, 0)));
      column += static_cast<int>(p.text.size());
    }
    EXPECT_EQ(state.screen.cursorRow(), 20);
    EXPECT_EQ(state.screen.cursorColumn(), 1);
    EXPECT_EQ(state.screen.foreground(), 7);
  }
  bool exited = false;
};

TEST_F(ConfigMenuTest, StartsOnTheTitleScreenWithConfigurationHighlighted) {
  keys.Then([&] {
    ExpectMenuShows(1);
    EXPECT_TRUE(CellsAre(15, 25, kTitleText, A(15, 1)));
  });
  Run();
  // The credit line waits on row 18 from column 10, in its base colours.
  EXPECT_TRUE(CellsAre(18, 10, kMenuCreditLine, A(13, 1)));
  EXPECT_EQ(kMenuCreditLine.size(), 62u);
}

TEST_F(ConfigMenuTest, MenuKeysMoveTheSelectionAndWrap) {
  struct Case {
    std::string key;
    // The selection expected after the key. Each case starts from the one before, so the order
    // matters: "6" gives 3 only because kRight has just given 2.
    int item;
  } cases[] = {
      {kRight, 2}, {"6", 3}, {"M", 4}, {kRight, 1},  // Right on Exit highlights Configuration
      {kLeft, 4},  {"4", 3}, {"K", 2}, {kEsc, 2},   {kUp, 2}, {kDown, 2}, {"x", 2},
  };
  for (const Case& c : cases) {
    MenuKey(c.key);
    // c is captured by value because the step runs inside Run, after this loop has ended.
    keys.Then([this, c] { ExpectMenuShows(c.item); });
  }
  Run();
}

TEST_F(ConfigMenuTest, AKeyTypedAheadOfTheMenuIsDropped) {
  keys.Key(kRight);  // taken by the first poll of the pass, and lost
  keys.Then([&] { ExpectMenuShows(1); });
  // Had the first kRight counted too, the selection would now be 3.
  keys.Key(kRight).Then([&] { ExpectMenuShows(2); });
  Run();
}

TEST_F(ConfigMenuTest, ExitWithoutAnEditEndsAtOnceAndWritesNothing) {
  MenuKey(kLeft);
  MenuKey(kEnter);
  Run();
  ExpectExitScreen();
  // file_size throws for a missing file, so this also needs FQ.CFG to exist, though empty.
  EXPECT_EQ(fs::file_size(dir / "FQ.CFG"), 0u);
  EXPECT_TRUE(keys.spent());
}

TEST_F(ConfigMenuTest, AnEditThenYesSavesFqCfg) {
  MenuKey(kEnter);  // Site Info
  keys.Key(kEnter).Type("Jane").Key(kEnter).Key(kEnter).Type("Doe").Key(kEnter).Key(kEnter).Type("Test BBS");
  keys.Key(kEnter).Key(kEnter);  // Exit configuration
  MenuKey(kLeft);
  MenuKey(kEnter);
  keys.Then([&] {
    EXPECT_EQ(Text(2), kMenuBar);
    EXPECT_EQ(AttrAt(2, 74), A(15, 1)) << "the prompt sits on the plain title screen";
    EXPECT_EQ(Text(6, 26, 53), "\xBA Save configuration (Y/N) \xBA");
  });
  keys.Key("y");
  Run();
  ExpectExitScreen();
  const std::string bytes = dir.Read("FQ.CFG");
  ASSERT_EQ(bytes.size(), 131u);
  // A length in two bytes, low byte first, then the text: 8 for "Test BBS". The explicit 10 keeps
  // the literal from ending at its zero byte.
  EXPECT_EQ(bytes.substr(0, 10), std::string("\x08\0Test BBS", 10));
  EXPECT_EQ(bytes.substr(42, 6), std::string("\x04\0Jane", 6));
  EXPECT_EQ(bytes.substr(84, 5), std::string("\x03\0Doe", 5));
}

TEST_F(ConfigMenuTest, AnEditThatChangedNothingStillAsksAndNoWritesNothing) {
  MenuKey(kEnter);
  keys.Key(kEnter).Key(kEnter).Key(kEsc);
  MenuKey(kLeft);
  MenuKey(kEnter);
  keys.Key(kEsc).Key("n");  // Esc does not answer
  Run();
  ExpectExitScreen();
  EXPECT_EQ(fs::file_size(dir / "FQ.CFG"), 0u);
}

TEST_F(ConfigMenuTest, ANodePathIsKeptWhateverTheAnswerAtExit) {
  MenuKey(kRight);
  MenuKey(kEnter);  // Node Setup
  keys.Key(kEnter).Type("/bbs/DOOR.SYS").Key(kEnter).Key(kEnter);
  keys.Then([&] { ExpectMenuShows(1); });  // back on Configuration, whatever was selected
  // One step left from Configuration wraps to Exit, item 4.
  MenuKey(kLeft);
  MenuKey(kEnter);
  keys.Key("N");
  Run();
  ExpectExitScreen();
  // The path's 13 characters are 0x0d; 2 + 13 + 27 blanks make 42 bytes.
  EXPECT_EQ(dir.Read("Node.cfg"), std::string("\x0d\0/bbs/DOOR.SYS", 15) + std::string(27, ' '));
  EXPECT_EQ(fs::file_size(dir / "FQ.CFG"), 0u);
}

TEST_F(ConfigMenuTest, LeavingTheDocumentationComesBackToConfiguration) {
  MenuKey(kLeft);
  MenuKey(kLeft);  // Documentation
  MenuKey(kEnter);
  keys.Key(kEsc);
  keys.Then([&] {
    ExpectMenuShows(1);
    EXPECT_EQ(Text(5), std::string(80, '\xB0'));
  });
  Run();
}

}  // namespace
}  // namespace fenq::test
