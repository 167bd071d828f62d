
/*
 * Drives the site info panel, the node setup panel and the save question with scripted keys, and
 * compares cells, colours and state with what is expected. A test queues its keys and checks, then
 * calls the screen's function, which uses them up, so a check sees the screen as it stands between
 * two keys. The two panels rely on a title screen and menu bar drawn beforehand, which their
 * fixtures do. Site values go into state, while a node's path reaches Node.cfg as soon as its edit
 * ends.
 */
#include <filesystem>

#include "config/config_files.h"
#include "config/node_setup_screen.h"
#include "config/save_prompt.h"
#include "config/site_info_screen.h"
#include "config/title_screen.h"
#include "platform/console/console_renderer.h"
#include "platform/text/cp437.h"
#include "tests/config/config_fixture.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

// n must not be negative: the cast would turn it into a huge size.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class SiteInfoTest : public ConfigFixture {
 protected:
  SiteInfoTest() {
    ShowTitleScreen(state);
    DrawMenuBar(state, 1);
  }
  // The label of each entry and whether it is the highlighted one.
  void ExpectSelected(int entry) {
    struct Label {
      int row, column;
      std::string_view text;
    } labels[] = {{7, 7, "SysOp First Name:"},
                  {9, 7, "SysOp Last Name :"},
                  {11, 7, "BBS Name        :"},
                  {14, 31, " Exit configuration "}};
    // All four labels are checked, so a highlight left behind on the previous entry fails as well
    // as a missing one.
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(CellsAre(labels[i].row, labels[i].column, labels[i].text, i + 1 == entry ? kHighlight : A(9, 1)))
          << "entry " << i + 1 << " with " << entry << " selected";
    EXPECT_EQ(state.FieldSelection, entry);
  }
};

TEST_F(SiteInfoTest, ThePanelWithoutValues) {
  keys.Then([&] {
    EXPECT_TRUE(CellsAre(5, 35, "Site Info", A(15, 0)));
    // The frame spans columns 5 to 76: a corner, 70 line cells and a corner. The rows below add up
    // to the same width; in row 14, for example, 25 blanks, the 20 characters of the exit label
    // and 25 blanks fill the 70 inner cells.
    EXPECT_TRUE(CellsAre(6, 5, "\xC9" + std::string(70, '\xC4') + "\xBB", A(9, 1)));
    EXPECT_TRUE(CellsAre(7, 5, "\xBA ", A(9, 1)));
    EXPECT_TRUE(CellsAre(7, 24, Blanks(52) + "\xBA", A(9, 1)));
    for (int row : {8, 10, 12, 13}) EXPECT_TRUE(CellsAre(row, 5, "\xBA" + Blanks(70) + "\xBA", A(9, 1))) << row;
    EXPECT_TRUE(CellsAre(14, 5, "\xBA" + Blanks(25), A(9, 1)));
    EXPECT_TRUE(CellsAre(14, 51, Blanks(25) + "\xBA", A(9, 1)));
    EXPECT_TRUE(CellsAre(15, 5, "\xC8" + std::string(70, '\xC4') + "\xBC", A(9, 1)));
    ExpectSelected(1);
    // The whole hint row is accounted for: 22 blanks, 35 characters of text and 23 blanks make 80
    // columns.
    EXPECT_TRUE(CellsAre(22, 1, Blanks(22), A(1, 0)));
    EXPECT_TRUE(CellsAre(22, 23, "Enter SysOp's first name (No Alias)", A(11, 0)));
    EXPECT_TRUE(CellsAre(22, 58, Blanks(23), A(1, 0)));
    // The menu bar still shows Configuration.
    EXPECT_EQ(AttrAt(2, 2), kHighlight);
  });
  keys.Key(kEsc);
  RunSiteInfo(state);
}

TEST_F(SiteInfoTest, ThePanelShowsTheStoredValuesOnBlue) {
  // The order here is BBS name, first name, last name, which differs from the order of the rows on
  // the panel.
  state.site = {"Test BBS", "Jane", "Doe", ""};
  keys.Then([&] {
    EXPECT_TRUE(CellsAre(7, 25, "Jane", A(11, 1)));
    EXPECT_TRUE(CellsAre(9, 25, "Doe", A(11, 1)));
    EXPECT_TRUE(CellsAre(11, 25, "Test BBS", A(11, 1)));
    // A stored value colours only its own cells: the 8 characters of the name end in column 32,
    // and the rest up to the frame keeps the panel's colour. After an edit the full 40 cells are
    // coloured instead.
    EXPECT_TRUE(CellsAre(11, 33, Blanks(43), A(9, 1)));
  });
  keys.Key(kEsc);
  RunSiteInfo(state);
}

TEST_F(SiteInfoTest, SelectionKeysMoveAndWrap) {
  // The cases form one chain within a single run: each starts at the entry where the one before it
  // ended, so a case cannot be moved or removed alone.
  struct Case {
    std::string key;
    int from, to;
  } cases[] = {
      {kDown, 1, 2}, {"2", 2, 3}, {"P", 3, 4}, {kDown, 4, 1},  // Down on Exit selects the first entry
      {kUp, 1, 4},   {"8", 4, 3}, {"H", 3, 2}, {kLeft, 2, 2}, {kRight, 2, 2}, {"x", 2, 2},
  };
  // c is copied into the check, because the check runs in RunSiteInfo, when the loop variable is
  // gone.
  for (const Case& c : cases) keys.Key(c.key).Then([this, c] { ExpectSelected(c.to); });
  keys.Then([&] {
    // This hint is one character shorter than that of the first entry, so column 57 (23 + 34) must
    // have been blanked or the old closing bracket would still show.
    std::string expected = "Enter SysOp's last name (No Alias)";
    EXPECT_TRUE(CellsAre(22, 23, expected, A(11, 0)));
    EXPECT_TRUE(CellsAre(22, 23 + static_cast<int>(expected.size()), " ", A(1, 0)));
  });
  keys.Key(kEsc);
  RunSiteInfo(state);
  EXPECT_FALSE(state.ConfigChanged);
}

TEST_F(SiteInfoTest, EditingMovesToTheNextEntryAndEnterOnExitLeaves) {
  keys.Key(kEnter).Type("Jane").Key(kEnter).Then([&] {
    ExpectSelected(2);
    EXPECT_TRUE(CellsAre(7, 25, "Jane" + Blanks(36), A(11, 1)));
  });
  // After the first edit entry 2 is selected; Down passes over it to the BBS name, which is why
  // the last name is still empty at the end.
  keys.Key(kDown).Key(kEnter).Type("Test BBS").Key(kEnter).Then([&] { ExpectSelected(4); });
  keys.Key(kEnter);
  RunSiteInfo(state);
  EXPECT_EQ(state.site.SysopFirstName, "Jane");
  EXPECT_EQ(state.site.BbsName, "Test BBS");
  EXPECT_EQ(state.site.SysopLastName, "");
  EXPECT_TRUE(state.ConfigChanged);
  EXPECT_TRUE(keys.spent());
  // Back at the menu: a fresh title screen with Configuration highlighted.
  EXPECT_EQ(state.MenuSelection, 1);
  EXPECT_EQ(Text(5), std::string(80, '\xB0'));
  EXPECT_EQ(AttrAt(2, 2), kHighlight);
  EXPECT_EQ(Text(22, 28, 51), "Setup configuration file");
}

TEST_F(SiteInfoTest, EnterAndEnterAgainChangesNothingButCountsAsAnEdit) {
  state.site.SysopLastName = "Doe";
  keys.Key(kDown).Key(kEnter).Key(kEnter).Key(kEsc);
  RunSiteInfo(state);
  EXPECT_EQ(state.site.SysopLastName, "Doe");
  EXPECT_TRUE(state.ConfigChanged);
}

TEST_F(SiteInfoTest, AnArrowAtTheEndOfA39CharacterNameKeepsCharacterZero) {
  keys.Key(kEnter).Type(std::string(39, 'n')).Key(kRight).Key(kEnter).Key(kEsc);
  RunSiteInfo(state);
  // The arrow key brings the text to 41 characters; the cut to 40 drops its second character and
  // leaves character 0 at the end.
  EXPECT_EQ(state.site.SysopFirstName, std::string(39, 'n') + '\0');
}

class NodeSetupTest : public ConfigFixture {
 protected:
  NodeSetupTest() {
    ShowTitleScreen(state);
    DrawMenuBar(state, 2);
  }
  // The caller passes the column because a longer title starts further left. The cells before it
  // must be background again, which catches remains of a title drawn elsewhere.
  void ExpectNodeTitle(int node, int column) {
    const std::string title = "Node " + std::to_string(node) + " Setup";
    EXPECT_TRUE(CellsAre(5, column, title, A(15, 0))) << node;
    EXPECT_TRUE(CellsAre(5, 1, std::string(static_cast<std::size_t>(column - 1), '\xB0'), A(8, 0))) << node;
    EXPECT_EQ(state.NodeNumber, node);
  }
  void ExpectSelected(int entry) {
    EXPECT_TRUE(CellsAre(7, 10, "Drop file path & name :", entry == 1 ? kHighlight : A(9, 1)));
    EXPECT_TRUE(CellsAre(9, 33, " Exit Node Setup ", entry == 2 ? kHighlight : A(9, 1)));
    EXPECT_EQ(state.FieldSelection, entry);
  }
  // Gives the 40 path cells as text, with every cell whose code page 437 character maps to a space
  // turned into a plain space. A field holding other codes that look blank thus compares equal to
  // 40 blanks. Colours are not looked at.
  std::string PathCells() const {
    std::string out;
    for (int c = 33; c <= 72; ++c)
      out += static_cast<char>(Cp437ToUnicode(model.At(7, c).ch) == U' ' ? ' ' : model.At(7, c).ch);
    return out;
  }
};

TEST_F(NodeSetupTest, ThePanelOfANodeNeverWritten) {
  keys.Then([&] {
    ExpectNodeTitle(1, 34);
    EXPECT_TRUE(CellsAre(6, 8, "\xC9" + std::string(64, '\xC4') + "\xBB", A(9, 1)));
    EXPECT_TRUE(CellsAre(7, 8, "\xBA ", A(9, 1)));
    EXPECT_TRUE(CellsAre(7, 73, "\xBA", A(9, 1)));
    // PathCells ignores colour, so the colour of the blank field is checked here by itself.
    for (int c = 33; c <= 72; ++c) EXPECT_EQ(AttrAt(7, c), A(9, 1));
    EXPECT_EQ(PathCells(), Blanks(40)) << "shown blank";
    EXPECT_TRUE(CellsAre(8, 8, "\xBA" + Blanks(64) + "\xBA", A(9, 1)));
    EXPECT_TRUE(CellsAre(9, 8, "\xBA" + Blanks(25), A(9, 1)));
    EXPECT_TRUE(CellsAre(9, 50, Blanks(23) + "\xBA", A(9, 1)));
    EXPECT_TRUE(CellsAre(10, 8, "\xC8" + std::string(64, '\xC4') + "\xBC", A(9, 1)));
    EXPECT_TRUE(CellsAre(12, 1, std::string(22, '\xB0'), A(8, 0)));
    EXPECT_TRUE(CellsAre(12, 23, "[\x11] Previous Node     [\x10] Next Node", A(14, 0)));
    EXPECT_TRUE(CellsAre(22, 27, "Drop file location & name ", A(11, 0)));
    ExpectSelected(1);
    EXPECT_EQ(AttrAt(2, 20), kHighlight) << "the menu bar still shows Node Setup";
  });
  keys.Key(kEsc);
  RunNodeSetup(state);
  EXPECT_TRUE(fs::exists(dir / "Node.cfg"));
  // Looking at a node creates the file but writes no record, so it is still empty after Esc.
  EXPECT_EQ(fs::file_size(dir / "Node.cfg"), 0u);
}

TEST_F(NodeSetupTest, AStoredPathShowsInTheFramesColours) {
  {
    // The inner block ends this NodeFile's life before RunNodeSetup works on the same file.
    NodeFile f;
    f.Open(dir.path());
    NodeConfig n;
    SetDropFilePath(n, "/bbs/PCBOARD.SYS");
    f.WriteNodeConfig(1, n);
  }
  keys.Then([&] { EXPECT_TRUE(CellsAre(7, 33, "/bbs/PCBOARD.SYS" + Blanks(24), A(9, 1))); }).Key(kEsc);
  RunNodeSetup(state);
}

TEST_F(NodeSetupTest, NodeKeysMoveAndStopAtTheEnds) {
  struct Case {
    std::string key;
    int node;
    int column;
  } cases[] = {
      {kLeft, 1, 34}, {kRight, 2, 34}, {"6", 3, 34}, {"M", 4, 34},
      {"4", 3, 34},   {"K", 2, 34},    {kUp, 2, 34},  // Up and Down move the selection, not the node
  };
  // The steps build on each other from node 1: Left stays there, three steps right reach node 4
  // and two steps left return to node 2, where Up changes nothing in the title.
  for (const Case& c : cases) keys.Key(c.key).Then([this, c] { ExpectNodeTitle(c.node, c.column); });
  keys.Key(kEsc);
  RunNodeSetup(state);
}

TEST_F(NodeSetupTest, TitlesOfThreeDigitsMoveOneColumnLeftAndNode255IsTheLast) {
  // Starting from node 1, 98 steps reach node 99; the 155 steps of the second loop lead from 100
  // to 255.
  for (int i = 1; i < 99; ++i) keys.Key(kRight);
  keys.Then([&] { ExpectNodeTitle(99, 34); });
  keys.Key(kRight).Then([&] { ExpectNodeTitle(100, 33); });
  for (int i = 100; i < 255; ++i) keys.Key(kRight);
  // Going to another node selects the path entry again, so an exit entry still selected after the
  // next Right proves that the key did nothing at node 255.
  keys.Key(kDown).Then([&] { ExpectSelected(2); });
  keys.Key(kRight).Then([&] {
    ExpectNodeTitle(255, 33);
    ExpectSelected(2);  // nothing was redrawn
  });
  keys.Key(kEsc);
  RunNodeSetup(state);
}

TEST_F(NodeSetupTest, SelectionWrapsBothWays) {
  keys.Key(kDown).Then([&] {
    ExpectSelected(2);
    // The exit entry has no hint, so the text of the path entry must be wiped from the row.
    EXPECT_TRUE(CellsAre(22, 1, Blanks(79), A(11, 0)));
  });
  keys.Key("2").Then([&] { ExpectSelected(1); });
  keys.Key("8").Then([&] { ExpectSelected(2); });
  keys.Key("H").Then([&] { ExpectSelected(1); });
  keys.Key("P").Then([&] { ExpectSelected(2); });
  // The exit entry is selected at this point, so Enter leaves and no Esc is needed.
  keys.Key(kEnter);
  RunNodeSetup(state);
  EXPECT_TRUE(keys.spent());
}

TEST_F(NodeSetupTest, EditingNodeFiveStoresItAtOnce) {
  for (int i = 0; i < 4; ++i) keys.Key(kRight);
  keys.Key(kEnter).Type("/bbs/node5/DOOR.SYS").Key(kEnter).Then([&] {
    // Checked while the panel is still open, which shows that the edit is stored without waiting
    // for the exit. Saving node 5 gives 5 records of 42 bytes, 210 in all, so nodes 1 to 4 get
    // their space too.
    EXPECT_EQ(fs::file_size(dir / "Node.cfg"), 210u);
    EXPECT_TRUE(CellsAre(7, 33, "/bbs/node5/DOOR.SYS" + Blanks(21), A(11, 1)));
    ExpectSelected(2);
  });
  // Nodes 1 to 4 show empty paths; node 5 shows its path after coming back.
  for (int i = 0; i < 4; ++i) keys.Key(kLeft).Then([&] { EXPECT_EQ(PathCells(), Blanks(40)); });
  for (int i = 0; i < 4; ++i) keys.Key(kRight);
  // Once the node is drawn anew, the path has the frame's colours, not the brighter ones it had
  // right after the edit.
  keys.Then([&] { EXPECT_TRUE(CellsAre(7, 33, "/bbs/node5/DOOR.SYS" + Blanks(21), A(9, 1))); });
  keys.Key(kEsc);
  RunNodeSetup(state);
  EXPECT_TRUE(state.ConfigChanged);
  NodeFile f;
  f.Open(dir.path());
  EXPECT_EQ(DropFilePathText(f.ReadNodeConfig(5)), "/bbs/node5/DOOR.SYS");
  // The fixture highlighted the second menu item, yet leaving the panel goes back to the first,
  // Configuration.
  EXPECT_EQ(state.MenuSelection, 1);
  EXPECT_EQ(AttrAt(2, 2), kHighlight);
}

TEST_F(NodeSetupTest, EditingStartsFromTheStoredText) {
  {
    NodeFile f;
    f.Open(dir.path());
    NodeConfig n;
    SetDropFilePath(n, "C:\\PCB");
    f.WriteNodeConfig(1, n);
  }
  // The typed part is added to the 6 stored characters, giving 18. The first Enter opens the
  // field, the second stores it and moves to the exit entry, and the third leaves.
  keys.Key(kEnter).Type("\\PCBOARD.SYS").Key(kEnter).Key(kEnter);
  RunNodeSetup(state);
  NodeFile f;
  f.Open(dir.path());
  EXPECT_EQ(DropFilePathText(f.ReadNodeConfig(1)), "C:\\PCB\\PCBOARD.SYS");
}

// ENiGMA's default node folder gives a 45-character path: the field keeps
// its 40 and says, while the sysop types, how the door gets a longer one.
TEST_F(NodeSetupTest, APathThatDoesNotFitSaysSo) {
  const std::string path = "/home/enigma/enigma-bbs/drop/node1/door32.sys";
  const std::string warning = "Only 40 characters fit: for a longer path run fenqnode 2 --drop-file PATH";
  // Reads row 23 anew at every call, so the same test serves before, during and after an edit.
  auto warned = [&] { return Text(23).find(warning) != std::string::npos; };
  keys.Key(kRight).Key(kEnter).Type(path.substr(0, 40)).Then([&] { EXPECT_FALSE(warned()) << "40 characters fit"; });
  // The remaining 5 characters find the field full; they are dropped, and that brings up the
  // warning.
  keys.Type(path.substr(40)).Then([&] {
    EXPECT_TRUE(warned()) << Text(23);
    EXPECT_TRUE(CellsAre(23, 4, "Only", A(12, 0)));
  });
  keys.Key(kEnter).Then([&] { EXPECT_TRUE(warned()) << "still there after the edit"; });
  keys.Key(kLeft).Then([&] { EXPECT_EQ(Text(23), Blanks(80)) << "another node"; });
  // An arrow at 39 characters makes 41, cut to 40: that did not fit either.
  keys.Key(kEnter).Type(std::string(39, 'p')).Key(kRight).Key(kEnter).Then([&] {
    // The warning names the node being edited, so it must now say 1 where it said 2 before.
    EXPECT_NE(Text(23).find("fenqnode 1 --drop-file"), std::string::npos) << Text(23);
  });
  // The finished edit left the exit entry selected; without Up, Enter would leave the panel
  // instead of opening the field.
  keys.Key(kUp).Key(kEnter).Then([&] { EXPECT_EQ(Text(23), Blanks(80)) << "a new edit starts clean"; });
  keys.Key(kBackspace).Key(kEnter);
  keys.Key(kEsc);
  RunNodeSetup(state);
  NodeFile f;
  f.Open(dir.path());
  EXPECT_EQ(DropFilePathText(f.ReadNodeConfig(2)), path.substr(0, 40)) << "the record keeps its 40";
}

class SavePromptTest : public ConfigFixture {};

TEST_F(SavePromptTest, TheFramedQuestion) {
  keys.Then([&] {
    EXPECT_TRUE(CellsAre(5, 26, "\xC9" + std::string(26, '\xC4') + "\xBB", A(11, 1)));
    // The question with its blanks is 26 characters long, as wide as the 26 line cells above and
    // below, so the frame closes in column 53.
    EXPECT_TRUE(CellsAre(6, 26, "\xBA Save configuration (Y/N) \xBA", A(11, 1)));
    EXPECT_TRUE(CellsAre(7, 26, "\xC8" + std::string(26, '\xC4') + "\xBC", A(11, 1)));
  });
  keys.Key("Y");
  EXPECT_EQ(AskSaveConfig(state), "Y");
}

// The answer comes back as a capital whatever the case of the key. Other keys are read and passed
// over, among them the extended key with y as its second character, which must not be taken for a
// plain y.
TEST_F(SavePromptTest, OnlyYAndNInEitherCaseAnswer) {
  struct Case {
    std::vector<std::string> keys;
    std::string answer;
  } cases[] = {
      {{"y"}, "Y"},
      {{"n"}, "N"},
      {{kEsc, kEnter, "x", ExtendedKey('y'), "N"}, "N"},
  };
  for (const Case& c : cases) {
    for (const std::string& k : c.keys) keys.Key(k);
    EXPECT_EQ(AskSaveConfig(state), c.answer);
    // A key left over here would be read as the answer of the next case.
    EXPECT_TRUE(keys.spent());
  }
}

}  // namespace
}  // namespace fenq::test
