/*
 * Checks the title screen cell by cell, then the menu bar redrawn on top of it. ShowTitleScreen
 * paints all 25 rows; DrawMenuBar repaints the bar and the help text on row 22 for one item;
 * MoveMenuSelection steps state.MenuSelection and redraws the bar. Tests of the bar show the title
 * screen first, so that the surrounding cells are known.
 */
#include "config/title_screen.h"

#include <set>

#include "tests/config/config_fixture.h"

namespace fenq::test {
namespace {

using TitleScreenTest = ConfigFixture;

const std::string kRule(80, '\xC4');
const std::string kShade(80, '\xB0');

TEST_F(TitleScreenTest, DrawsEveryRowInItsColours) {
  ShowTitleScreen(state);
  EXPECT_TRUE(CellsAre(1, 1, kRule, A(1, 0)));
  EXPECT_TRUE(CellsAre(2, 1, kMenuBar, A(15, 1)));
  EXPECT_TRUE(CellsAre(3, 1, kRule, A(1, 0)));
  for (int row : {4, 5, 6, 12, 13, 14, 16, 17, 18, 19, 20}) EXPECT_TRUE(CellsAre(row, 1, kShade, A(8, 0))) << row;
  const std::set<int> blocks = {219, 220, 221, 222, 223, ' '};
  for (int row = 7; row <= 11; ++row) {
    EXPECT_TRUE(CellsAre(row, 1, "\xB0", A(8, 0)));
    EXPECT_TRUE(CellsAre(row, 80, "\xB0", A(8, 0)));
    // The 78 columns between the shaded edges hold the banner, and even its blanks carry the
    // banner's colours.
    for (int c = 2; c <= 79; ++c) {
      EXPECT_EQ(AttrAt(row, c), A(7, 4)) << row << "," << c;
      EXPECT_TRUE(blocks.count(model.At(row, c).ch)) << row << "," << c;
    }
  }
  // The three pieces fill the row exactly: 24 shade cells, 31 of text from column 25, 25 shade
  // cells from column 56.
  EXPECT_TRUE(CellsAre(15, 1, std::string(24, '\xB0'), A(8, 0)));
  EXPECT_TRUE(CellsAre(15, 25, " FENQTRV Configuration Utility ", A(15, 1)));
  EXPECT_TRUE(CellsAre(15, 56, std::string(25, '\xB0'), A(8, 0)));
  EXPECT_TRUE(CellsAre(21, 1, kRule, A(1, 0)));
  for (int row = 22; row <= 25; ++row) EXPECT_TRUE(CellsAre(row, 1, std::string(80, ' '), A(1, 0))) << row;
}

TEST_F(TitleScreenTest, TheBannerIsAPictureOfFiveRowsOf78Columns) {
  int blocks = 0;
  for (const std::string& row : BannerRows()) {
    EXPECT_EQ(row.size(), 78u);
    // Counts the cells that are not blank, since a banner of spaces alone would pass the width
    // check.
    for (char c : row) blocks += c != ' ';
  }
  EXPECT_GT(blocks, 100);
}

TEST_F(TitleScreenTest, EachMenuItemIsHighlightedWithItsHelpText) {
  struct Case {
    int item;
    std::string_view highlight;
    int column;
    std::string_view help;
    int helpColumn;
  } cases[] = {
      {1, " Configuration ", 2, "Setup configuration file", 28},
      {2, " Node Setup ", 20, "Setup Nodes", 35},
      {3, " Documentation ", 35, "Read documentation", 32},
      {4, " Exit ", 74, "Exit and Save config file", 28},
  };
  ShowTitleScreen(state);
  for (const Case& c : cases) {
    DrawMenuBar(state, c.item);
    EXPECT_EQ(Text(2), kMenuBar) << c.item;
    for (int col = 1; col <= 80; ++col) {
      // Item 1 is 15 characters from column 2, so columns 2 to 16 are lit and column 17 is not.
      const bool lit = col >= c.column && col < c.column + static_cast<int>(c.highlight.size());
      EXPECT_EQ(AttrAt(2, col), lit ? kHighlight : A(15, 1)) << c.item << " column " << col;
    }
    EXPECT_EQ(Text(2, c.column, c.column + static_cast<int>(c.highlight.size()) - 1), c.highlight);
    // Comparing the whole row also proves that the previous item's help text is gone.
    std::string row22(80, ' ');
    row22.replace(static_cast<std::size_t>(c.helpColumn - 1), c.help.size(), c.help);
    EXPECT_TRUE(CellsAre(22, 1, row22, A(11, 0))) << c.item;
  }
}

TEST_F(TitleScreenTest, ItemOneRedrawsTheRulesAroundTheBar) {
  ShowTitleScreen(state);
  // Stray cells on both rules show which call repaints them: item 2 leaves the mark on row 1, item
  // 1 removes both.
  model.Put(1, 5, 'x', 0x4F);
  model.Put(3, 7, 'y', 0x4F);
  DrawMenuBar(state, 2);
  EXPECT_EQ(model.At(1, 5).ch, 'x');
  DrawMenuBar(state, 1);
  EXPECT_TRUE(CellsAre(1, 1, kRule, A(1, 0)));
  EXPECT_TRUE(CellsAre(3, 1, kRule, A(1, 0)));
}

TEST_F(TitleScreenTest, MovingTheSelectionWrapsAtBothEnds) {
  ShowTitleScreen(state);
  state.MenuSelection = 4;
  MoveMenuSelection(state, +1);
  EXPECT_EQ(state.MenuSelection, 1);
  EXPECT_EQ(AttrAt(2, 2), kHighlight);
  MoveMenuSelection(state, -1);
  EXPECT_EQ(state.MenuSelection, 4);
  EXPECT_EQ(AttrAt(2, 74), kHighlight);
  // The item left behind must lose its highlight, or two items would look selected.
  EXPECT_EQ(AttrAt(2, 2), A(15, 1));
}

}  // namespace
}  // namespace fenq::test
