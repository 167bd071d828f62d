/*
 * Exercises TextScreen through the cells it leaves behind: wrapping, clearing, glyphs, colours and
 * the wait for a key. The fixture supplies the screen, the cell model, scripted keys and a clock.
 * A test writes through the screen, then reads back cells, cursor or counters.
 */
#include "tests/config/config_fixture.h"

namespace fenq::test {
namespace {

using TextScreenTest = ConfigFixture;

TEST_F(TextScreenTest, ALineEndingInColumn80AdvancesOneRowOnly) {
  TextScreen& t = state.screen;
  t.WriteLineAt(3, 1, std::string(80, 'x'));
  EXPECT_EQ(t.cursorRow(), 4);
  EXPECT_EQ(t.cursorColumn(), 1);
  // Columns 75 to 80 take 012345, so 6789 starts row 4 and the line end moves on to row 5.
  t.WriteLineAt(3, 75, "0123456789");  // wraps once, then the line ends
  EXPECT_EQ(Text(4, 1, 4), "6789");
  EXPECT_EQ(t.cursorRow(), 5);
}

TEST_F(TextScreenTest, ClearFillsWithTheCurrentColoursAndHomesTheCursor) {
  TextScreen& t = state.screen;
  t.SetColor(11, 1);
  t.WriteAt(9, 9, "text");
  t.SetColor(1, 0);
  t.Clear();
  EXPECT_TRUE(CellsAre(9, 1, std::string(80, ' '), A(1, 0)));
  EXPECT_EQ(t.cursorRow(), 1);
  EXPECT_EQ(t.cursorColumn(), 1);
}

TEST_F(TextScreenTest, ControlCharactersAreDrawnAsGlyphsAndMoveNothing) {
  TextScreen& t = state.screen;
  t.WriteAt(5, 1, "A");
  t.WriteAt(5, 2, std::string("\x0c\x1b\x07\t", 4));  // form feed, Esc, bell, tab
  EXPECT_EQ(Text(5, 1, 5), std::string("A\x0c\x1b\x07\t", 5));
  EXPECT_EQ(t.cursorColumn(), 6);
  EXPECT_EQ(model.bellCount, 0);
}

TEST_F(TextScreenTest, TheHighlightPairIsBlueOnLightGreyAndNeverBlinks) {
  TextScreen& t = state.screen;
  t.SetColor(1, 15);
  t.WriteAt(1, 1, "H");
  // Foreground 1 on background 7: background 15 would also set the top bit, the blink bit.
  EXPECT_EQ(AttrAt(1, 1), 0x71);
  t.SetForeground(14);
  t.WriteAt(1, 2, "Y");
  EXPECT_EQ(AttrAt(1, 2), 0x7E);
}

TEST_F(TextScreenTest, WaitingForAKeyBlocksOnTheClockBetweenPolls) {
  keys.Empty(3).Key("k");
  EXPECT_EQ(state.screen.WaitKey(), "k");
  // Three empty polls cost one wait each; the fourth finds the key.
  EXPECT_EQ(keys.polls(), 4);
  EXPECT_EQ(clock.waitedMicros(), 3 * TextScreen::kKeyWaitMs * 1000);
}

}  // namespace
}  // namespace fenq::test
