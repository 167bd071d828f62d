/*
 * Drives a screen model split into two windows, rows 1 to 22 and rows 23 to 25, by printing text
 * and moving the cursor, then reads back cells, rows and cursor. Rows and columns count from 1
 * over the whole screen, also inside the lower window. Output goes to the window selected last,
 * and each window keeps its own cursor and attribute.
 */
#include "platform/console/screen_model.h"

#include <gtest/gtest.h>

namespace fenq {
namespace {

class ScreenModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.DefineWindow(1, 1, 1, 22, 80);
    screen.DefineWindow(2, 23, 1, 25, 80);
    screen.SelectWindow(1);
  }
  ScreenModel screen;
};

TEST_F(ScreenModelTest, GlyphsTakeTheWindowAttribute) {
  screen.SetAttribute(Attribute(12, 1));
  screen.Print("Hi");
  EXPECT_EQ(screen.At(1, 1).ch, 'H');
  // The background is the high half of the byte and the foreground the low one: 1 * 16 + 12 =
  // 0x1C.
  EXPECT_EQ(screen.At(1, 2).attr, 0x1C);
  EXPECT_EQ(screen.cursorColumn(), 3);
}

TEST_F(ScreenModelTest, ControlCharacters) {
  struct Case {
    const char* intent;
    const char* text;
    int row, column;
  } cases[] = {
      {"CR goes to the left edge", "abc\r", 1, 1},
      {"LF goes one line down, same column", "abc\n", 2, 4},
      {"BS moves left", "abc\b", 1, 3},
      {"BS stops at the left edge", "\b\b", 1, 1},
      {"TAB goes to the next stop", "ab\t", 1, 9},
      {"FF clears and homes", "abc\n\f", 1, 1},
  };
  for (const Case& c : cases) {
    // The cases share one screen, so the windows are set up again and cleared, with the cursor at
    // the top left, before each text.
    SetUp();
    screen.Locate(1, 1);
    screen.ClearWindow();
    screen.Print(c.text);
    EXPECT_EQ(screen.cursorRow(), c.row) << c.intent;
    EXPECT_EQ(screen.cursorColumn(), c.column) << c.intent;
  }
}

TEST_F(ScreenModelTest, BellIsCountedNotDrawn) {
  screen.Print("\a");
  EXPECT_EQ(screen.bellCount, 1);
  EXPECT_EQ(screen.At(1, 1).ch, ' ');
}

TEST_F(ScreenModelTest, LineFeedOnTheBottomRowScrollsOnlyThatWindow) {
  screen.SelectWindow(2);
  screen.Print("status");
  screen.SelectWindow(1);
  screen.Print("first\r\n");
  screen.Locate(22, 1);
  screen.Print("last\r\n");
  EXPECT_EQ(screen.RowText(1, 1, 5), std::string(5, ' '));  // "first" scrolled away
  EXPECT_EQ(screen.RowText(21, 1, 4), "last");
  // The line feed on row 22 moves the text up instead of the cursor, so "last" ends on row 21.
  EXPECT_EQ(screen.cursorRow(), 22);
  EXPECT_EQ(screen.RowText(23, 1, 6), "status");
}

TEST_F(ScreenModelTest, OutputWrapsAtTheRightEdgeWithoutScrollingEarly) {
  screen.SelectWindow(2);
  screen.Locate(25, 1);
  screen.Print(std::string(80, 'x'));
  EXPECT_EQ(screen.RowText(25), std::string(80, 'x'));  // a full bottom row does not scroll
  // The wrap is put off until the next glyph, so only this one scrolls the full row up to 24.
  screen.Print("y");
  EXPECT_EQ(screen.RowText(24), std::string(80, 'x'));
  EXPECT_EQ(screen.At(25, 1).ch, 'y');
}

TEST_F(ScreenModelTest, LocateIsClampedOntoTheWindow) {
  screen.Locate(24, 81);
  EXPECT_EQ(screen.cursorRow(), 22);
  EXPECT_EQ(screen.cursorColumn(), 80);
  screen.SelectWindow(2);
  screen.Locate(1, 0);
  EXPECT_EQ(screen.cursorRow(), 23);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(ScreenModelTest, WindowsKeepTheirOwnCursorAndAttribute) {
  screen.SetAttribute(0x0E);
  screen.Print("main");
  screen.SelectWindow(2);
  screen.SetAttribute(0x70);
  screen.Print("st");
  screen.SelectWindow(1);
  EXPECT_EQ(screen.cursorColumn(), 5);
  EXPECT_EQ(screen.attribute(), 0x0E);
  EXPECT_EQ(screen.At(23, 1).attr, 0x70);
}

TEST_F(ScreenModelTest, SaveIsTheFourThousandBytesOfThePcScreen) {
  screen.SetAttribute(0x1F);
  screen.Print("A");
  std::string saved = screen.Save();
  // 25 rows of 80 cells, each a character followed by its attribute: 25 * 80 * 2 = 4000.
  ASSERT_EQ(saved.size(), 4000u);
  EXPECT_EQ(saved[0], 'A');
  EXPECT_EQ(static_cast<unsigned char>(saved[1]), 0x1F);
  ScreenModel other;
  other.Restore(saved);
  EXPECT_EQ(other.At(1, 1), (Cell{'A', 0x1F}));
}

}  // namespace
}  // namespace fenq
