// The two local status rows, column by column, against the layout examples.
#include <gtest/gtest.h>

#include "door/terminal/output.h"
#include "door/terminal/status_line.h"
#include "tests/door/door_fixture.h"

namespace fenq::test {
namespace {

// Text at a column: blanks up to it, then the text.
std::string At(std::string row, int column, std::string_view text) {
  // Columns count from 1, so column - 1 characters stand before the text. A 22-character row grows
  // to 39 for column 40; a row already that long is left as it is and the text follows at once.
  if (row.size() < static_cast<std::size_t>(column - 1)) row.resize(column - 1, ' ');
  return row + std::string(text);
}

class StatusLine : public DoorFixture {
 protected:
  StatusLine() {
    s.caller.nodeNumber = 1;
    s.caller.userName = "TEST CALLER";
    s.time.minutesLeft = 45;
    s.setup.doorName = "FENQ Trivia";
    s.setup.doorVersion = "1.0";
    clock.SetTimeOfDay(10, 17, 5);
  }
  // Any status mode but 0 puts the two rows at 23 and 24, mode 0 at 24 and 25.
  std::string RowA() { return LocalRow(s.setup.statusMode != 0 ? 23 : 24); }
  std::string RowB() { return LocalRow(s.setup.statusMode != 0 ? 24 : 25); }
};

TEST_F(StatusLine, LocalSessionExample) {
  DrawStatusLine(s);
  std::string a = At(At(At("   (Local) TEST CALLER", 40, "()"), 46, "(GR)"), 62, "Timeleft :  45");
  // The banner takes 17 columns and the title 15, so (48 - 15) / 2, rounded down, gives 16 blanks
  // before it.
  EXPECT_EQ(RowA(), a);
  // The title is centred in 48 columns after the banner.
  std::string b = At(At(" Vivi Voduvu 4.0B" + std::string(16, ' ') + "FENQ Trivia 1.0", 68, "10:00"), 74, "10:17");
  EXPECT_EQ(RowB(), b);
  EXPECT_EQ(LocalRow(25), "");  // the third row of the status window stays empty
}

TEST_F(StatusLine, Colours) {
  DrawStatusLine(s);
  // The column is streamed so that a failure names the cell.
  for (int column = 1; column <= 79; ++column) EXPECT_EQ(screen.At(23, column).attr, 0x70) << column;
  EXPECT_EQ(screen.At(23, 80).attr, 0x07);  // the last column stays unwritten
  for (int column = 1; column <= 17; ++column) EXPECT_EQ(screen.At(24, column).attr, 0x71) << column;
  for (int column = 18; column <= 79; ++column) EXPECT_EQ(screen.At(24, column).attr, 0x70) << column;
}

TEST_F(StatusLine, FlagGroupAndModes) {
  struct Case {
    float printer, bell, alarm;
    Graphics mode;
    const char* flags;
    const char* modeText;
  } const cases[] = {
      {0, -1, -1, Graphics::Ansi, "(BA)", "(GR)"},
      {-1, 0, 0, Graphics::Plain, "(P)", "(NGR)"},
      {-1, -1, -1, Graphics::Avatar, "(PBA)", "(AVT)"},
      {1, 1, 1, Graphics::Ansi, "()", "(GR)"},  // only -1 counts as set
  };
  for (const auto& c : cases) {
    s.caller.printerOn = c.printer;
    s.caller.pageBell = c.bell;
    s.caller.callerAlarm = c.alarm;
    s.caller.graphicsMode = c.mode;
    DrawStatusLine(s);
    std::string a = RowA();
    // substr counts from 0, so 39 is column 40. Only the expected length is compared, but the
    // closing bracket in it rules out further flags.
    EXPECT_EQ(a.substr(39, std::string_view(c.flags).size()), c.flags);
    EXPECT_EQ(a.substr(45, std::string_view(c.modeText).size()), c.modeText);
  }
}

TEST_F(StatusLine, LongNamePushesTheFlagsRight) {
  s.caller.userName = std::string(40, 'N');
  DrawStatusLine(s);
  std::string a = RowA();
  // The 11 characters of the prefix and 40 of the name end at column 51, past the flags' usual
  // column 40. Flags and mode move up behind the name, while the time still finds its column 62
  // free.
  EXPECT_EQ(a.substr(11, 40), std::string(40, 'N'));
  EXPECT_EQ(a.substr(51, 2), "()");  // right after the name
  EXPECT_EQ(a.substr(53, 4), "(GR)");
  EXPECT_EQ(a.substr(61, 14), "Timeleft :  45");
}

TEST_F(StatusLine, NameTooLongForTheRowIsCutNotWrapped) {
  s.caller.userName = std::string(100, 'N');
  s.setup.statusMode = 0;  // the status window is rows 24-25: a wrap would scroll it
  DrawStatusLine(s);
  // The prefix takes 11 of the 80 columns, so 69 letters of the name fit and the other 31 are
  // dropped.
  EXPECT_EQ(RowA(), "   (Local) " + std::string(69, 'N'));
  EXPECT_EQ(RowB().substr(0, 17), " Vivi Voduvu 4.0B");
}

TEST_F(StatusLine, RemoteSpeedAndNetworkedNode) {
  Remote();
  s.setup.networkMode = 1;
  DrawStatusLine(s);
  // The node number is padded to two columns, so going from 1 to 12 does not move the speed or the
  // name.
  EXPECT_EQ(RowA().substr(0, 21), "1  (2400) TEST CALLER");
  EXPECT_EQ(screen.At(23, 1).attr, 0x4E);  // yellow on red
  EXPECT_EQ(screen.At(23, 2).attr, 0x4E);
  EXPECT_EQ(screen.At(23, 3).attr, 0x70);
  s.caller.nodeNumber = 12;
  DrawStatusLine(s);
  EXPECT_EQ(RowA().substr(0, 21), "12 (2400) TEST CALLER");
  EXPECT_EQ(line.sent, "");  // nothing of the status line goes to the caller
}

TEST_F(StatusLine, ExitAndNextToggles) {
  s.caller.exitToDos = -1;
  DrawStatusLine(s);
  // Index 67 is column 68. The X takes the blank at column 73 between the two times, so the clock
  // stays at 74.
  EXPECT_EQ(RowB().substr(67), "10:00X10:17");
  EXPECT_EQ(screen.At(24, 73), (Cell{'X', 0x87}));  // blinking light grey on black
  EXPECT_EQ(screen.At(24, 74).attr, 0x70);
  s.caller.sysopNext = -1;
  DrawStatusLine(s);
  // With both letters shown the N needs a column of its own, and the clock moves right to column
  // 75.
  EXPECT_EQ(RowB().substr(67), "10:00XN10:17");
  EXPECT_EQ(screen.At(24, 74), (Cell{'N', 0x87}));
  s.caller.exitToDos = 0;
  DrawStatusLine(s);
  // Without the X, the N moves back into column 73.
  EXPECT_EQ(RowB().substr(67), "10:00N10:17");
}

TEST_F(StatusLine, LongTitleGetsNoPadding) {
  s.setup.doorName = std::string(50, 'T');
  s.setup.doorVersion = "";
  DrawStatusLine(s);
  // The name and the blank before the version make 51 characters, more than the 48 for centring.
  // They end at column 68, so the first time starts at 69.
  EXPECT_EQ(RowB().substr(17, 51), std::string(50, 'T') + " ");
  EXPECT_EQ(RowB().substr(68, 5), "10:00");  // pushed right, as the flags are
}

TEST_F(StatusLine, StatusModeZeroUsesTheBottomRows) {
  s.setup.statusMode = 0;
  screen.DefineWindow(1, 1, 1, 23, 80);
  screen.DefineWindow(2, 24, 1, 25, 80);
  DrawStatusLine(s);
  // Row 23 belongs to the main window in this layout, so the status line must leave it blank.
  EXPECT_EQ(LocalRow(23), "");
  EXPECT_EQ(LocalRow(24).substr(0, 10), "   (Local)");
  EXPECT_EQ(LocalRow(25).substr(0, 17), " Vivi Voduvu 4.0B");
}

TEST_F(StatusLine, MainCursorStaysWhereItWas) {
  // Even if the status window was the current one before, drawing ends with the main window
  // selected, so the next print lands there.
  s.term.currentWindow = 2;
  DrawStatusLine(s);
  EXPECT_EQ(s.term.currentWindow, 1);
  PrintText(s, "abc", 0);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 4);
  EXPECT_FALSE(screen.cursorHidden);
}

TEST_F(StatusLine, AFullLineStillWrapsAfterTheRedraw) {
  // Eighty characters fill the row with the wrap still to come. The redraw moves the cursor away
  // and back, and must not lose that pending wrap.
  PrintText(s, std::string(80, 'x'), 0);
  PrintText(s, "y", 0);  // every print redraws the status line first
  EXPECT_EQ(screen.At(1, 80).ch, 'x');
  EXPECT_EQ(screen.At(2, 1).ch, 'y');
}

TEST_F(StatusLine, EveryPrintRedrawsIt) {
  s.time.minutesLeft = 44;
  PrintText(s, "x", 0);
  EXPECT_EQ(RowA().substr(61), "Timeleft :  44");
}

}  // namespace
}  // namespace fenq::test
