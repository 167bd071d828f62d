// Colours, prints, centring, clearing, positioning and bells on both screens.
#include <gtest/gtest.h>

#include "door/record/session_end.h"
#include "door/terminal/door_wait.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "tests/door/door_fixture.h"

namespace fenq::test {
namespace {

// Foregrounds 8-15 are sent as bold plus the base colour. 28 is 16 + 12, so it blinks and is
// bright red: 1, 31 and 5.
TEST(AnsiColor, Sequences) {
  struct Case {
    float fg, bg;
    const char* sequence;
  } const cases[] = {
      {7, 0, "[0;37;40m"},
      {12, 0, "[1;31;40m"},
      {11, 1, "[1;36;44m"},
      {0, 0, "[0;30;40m"},
      {15, 7, "[1;37;47m"},
      {6, 4, "[0;33;41m"},
      {8, 2, "[1;30;42m"},
      // blinking foregrounds and backgrounds 8-15 blink on the caller's side too
      {20, 0, "[0;31;40;5m"},
      {28, 1, "[1;31;44;5m"},
      {7, 12, "[0;37;41;5m"},
  };
  for (const Case& c : cases) EXPECT_EQ(AnsiColor(c.fg, c.bg), "\x1b" + std::string(c.sequence)) << c.fg << "/" << c.bg;
}

TEST(AnsiColor, Numbers) {
  // The PC palette and ANSI have red and blue the other way round: PC 1 is ANSI 34 and PC 4 is 31.
  // The numbers outside 0 to 7 tried below come back unchanged.
  const int ansi[8] = {30, 34, 32, 36, 31, 35, 33, 37};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(AnsiColorNumber(static_cast<float>(pc)), ansi[pc]) << pc;
  EXPECT_EQ(AnsiColorNumber(8), 8);
  EXPECT_EQ(AnsiColorNumber(15), 15);
  EXPECT_EQ(AnsiColorNumber(-5), -5);
}

// A foreground of -5 cancels the whole call: the background 3 is dropped as well, and 0x1C is
// still 12 on 1.
TEST_F(DoorFixture, SetColorMinusFiveChangesNothing) {
  SetColor(s, 12, 1);
  EXPECT_EQ(SetColor(s, -5, 3), "");
  EXPECT_EQ(s.term.textColor, 12);
  EXPECT_EQ(s.term.textBackground, 1);
  EXPECT_EQ(screen.attribute(), 0x1C);
}

// SetColor returns the caller's sequence and sets the local colour by itself. In plain mode the
// return is empty, but textColor and the local attribute still follow.
TEST_F(DoorFixture, SetColorInPlainModeKeepsTheLocalSide) {
  s.caller.graphicsMode = Graphics::Plain;
  EXPECT_EQ(SetColor(s, 10, 0), "");
  EXPECT_EQ(screen.attribute(), 0x0A);
  EXPECT_EQ(s.term.textColor, 10);
  s.caller.graphicsMode = Graphics::Avatar;  // AVATAR callers get ANSI colours as well
  EXPECT_EQ(SetColor(s, 10, 0), "\x1b[1;32;40m");
}

TEST_F(DoorFixture, DoorPrintColoursTheTextOnTheCurrentBackground) {
  Remote();
  SetColor(s, 7, 1);
  line.TakeSent();
  DoorPrint(s, "Hi", {.colour = kYellow, .lineFeeds = 1});
  // The background 1 carries over: it is the 44 in the sequence and the high digit of 0x1E.
  EXPECT_EQ(line.sent, "\x1b[1;33;44mHi\r\n");
  EXPECT_EQ(screen.At(1, 1), (Cell{'H', 0x1E}));
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(DoorFixture, DoorPrintMinusFiveKeepsTheColourAndSendsNoSequence) {
  Remote();
  SetColor(s, 10, 0);
  line.TakeSent();
  DoorPrint(s, "ok", {});
  EXPECT_EQ(line.sent, "ok");
  EXPECT_EQ(s.term.textColor, 10);
  EXPECT_EQ(screen.At(1, 1).attr, 0x0A);
}

TEST_F(DoorFixture, DoorPrintAddsNoLineEndByItself) {
  DoorPrint(s, "one", {.colour = kLightGrey});
  DoorPrint(s, "two", {.colour = kLightGrey});
  EXPECT_EQ(LocalRow(1), "onetwo");
}

TEST_F(DoorFixture, LocalSessionNeverTouchesTheLine) {
  s.devices.line = &line;  // present, but the session is local
  s.caller.userName = "Bob";
  // Colour code, macro, both kinds of bell, clearing and positioning must each keep off the line
  // of a local session.
  DoorPrint(s, "@X0CHi @USER@@BEEP@", {.colour = kLightRed, .bell = true, .lineFeeds = 2});
  ClearScreen(s);
  GotoXY(s, 5, 5);
  EXPECT_EQ(line.sent, "");
  EXPECT_EQ(line.carrierChecks, 0);
}

TEST_F(DoorFixture, CarrierIsCheckedOncePerTextNotPerCharacter) {
  Remote();
  s.time.skipTimeCheck = true;
  DoorPrint(s, "a long text of plain characters", {});
  EXPECT_EQ(line.carrierChecks, 1);
}

TEST_F(DoorFixture, CarrierLostAfterATextEndsTheSessionLocally) {
  Remote();
  s.closing.color1 = -1;  // no closing text: the screen shows only the loss
  line.carrier = false;
  EXPECT_TRUE(Ends([&] { PrintCoded(s, "Hello"); }));
  EXPECT_EQ(line.sent, "Hello");  // plain characters go out unchecked; the check follows the text
  EXPECT_EQ(s.line.state, LineState::Lost);
  bool found = false;
  // The row of the message is not fixed, so the 22 rows of the main window are searched; found
  // makes the test fail if none has it.
  for (int row = 1; row <= 22; ++row)
    if (LocalRow(row) == "Carrier Dropped...") {
      found = true;
      EXPECT_EQ(screen.At(row, 1).attr, 0x0C);
    }
  EXPECT_TRUE(found);
}

TEST_F(DoorFixture, CarrierLostBeforeASequenceSendsNothing) {
  Remote();
  line.carrier = false;
  // The carrier is checked before an escape sequence goes out, unlike plain text, which is sent
  // first and checked afterwards.
  EXPECT_THROW(SendRemote(s, "\x1b[0m"), EndRequest);
  EXPECT_EQ(line.sent, "");
  EXPECT_EQ(s.line.state, LineState::Lost);
}

TEST_F(DoorFixture, GoodCarrierKeepsTheLine) {
  Remote();
  SendRemote(s, "x");
  EXPECT_EQ(s.line.state, LineState::Remote);
  EXPECT_EQ(line.sent, "x");
}

TEST_F(DoorFixture, CenterNextMeasuresTheVisibleText) {
  CenterNext(s, "@X0AAbc");
  // The start column is (80 - visible length) / 2, rounded down: 77 / 2 gives 38. Counting the
  // four characters of the colour code would give 36.
  EXPECT_EQ(s.term.centerColumn, 38);
}

TEST_F(DoorFixture, CentredTextStartsWhereItIsCentred) {
  Remote();
  std::string text(20, 'x');
  // 20 characters start in column 30, so 29 blanks go before them from column 1, and the text ends
  // in column 49.
  CenterNext(s, text);
  DoorPrint(s, text, {});
  EXPECT_EQ(line.sent, std::string(29, ' ') + text);
  EXPECT_EQ(screen.At(1, 30).ch, 'x');
  EXPECT_EQ(screen.At(1, 29).ch, ' ');
  EXPECT_EQ(s.term.centerColumn, 0);  // used once
  DoorPrint(s, "y", {});
  EXPECT_EQ(screen.At(1, 50).ch, 'y');
}

TEST_F(DoorFixture, CentringCountsFromTheCursor) {
  PrintText(s, "0123456789", 0);
  CenterNext(s, "abcd");  // centre column 38
  // Ten characters leave the cursor in column 11, so 38 - 11 = 27 blanks are still needed.
  EXPECT_EQ(CenterPad(s), 27);
  PrintText(s, "abcd", 0);
  EXPECT_EQ(screen.At(1, 38).ch, 'a');
}

TEST_F(DoorFixture, LongTextsGetNoPadding) {
  CenterNext(s, std::string(80, 'x'));
  EXPECT_EQ(s.term.centerColumn, 0);
  // (80 - 81) / 2 is -0.5 and becomes -1. A column left of the cursor gives a padding of 0, so the
  // text starts where the cursor stands.
  CenterNext(s, std::string(81, 'x'));
  EXPECT_EQ(s.term.centerColumn, -1);  // rounded towards minus infinity
  EXPECT_EQ(CenterPad(s), 0);
  PrintText(s, "a", 0);
  EXPECT_EQ(screen.At(1, 1).ch, 'a');
}

TEST_F(DoorFixture, PrintTextUsesNoColourNoTimeCheckNoBeep) {
  Remote();
  s.time.endMinute = 600;  // time up: a time check would end the session
  SetColor(s, 13, 0);
  line.TakeSent();
  PrintText(s, "@X0Bok", 1);
  // PrintText still acts on colour codes inside the text. lastWarning stays 0, since no time check
  // ran.
  EXPECT_EQ(line.sent, "\x1b[1;36;40mok\r\n");
  EXPECT_EQ(s.time.lastWarning, 0);
}

TEST_F(DoorFixture, ClearScreenSendsAFormFeedThenTheAnsiEraseAndHome) {
  Remote();
  // Grey on blue is 0x17 as an attribute, so cleared cells that fell back to 0x07 would be
  // noticed.
  SetColor(s, 7, 1);
  PrintText(s, "junk", 1);
  line.TakeSent();
  ClearScreen(s);
  EXPECT_EQ(line.sent, "\f\x1b[2J\x1b[H");
  EXPECT_EQ(LocalRow(1), "");
  EXPECT_EQ(screen.At(1, 1).attr, 0x17);  // cleared in the session's colours
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_NE(LocalRow(24).find("Vivi Voduvu"), std::string::npos);  // status line redrawn
  s.caller.graphicsMode = Graphics::Plain;
  line.TakeSent();
  ClearScreen(s);
  EXPECT_EQ(line.sent, "\f") << "a plain terminal gets the form feed alone";
}

TEST_F(DoorFixture, ClearScreenLeavesTheStatusWindowAlone) {
  screen.Put(25, 1, 'z', 0x07);
  // ClearScreen clears window 1 even when window 2 is current, and leaves window 1 current, so
  // code that was writing in window 2 must select it again.
  s.term.currentWindow = 2;
  ClearScreen(s);
  EXPECT_EQ(s.term.currentWindow, 1);
  EXPECT_EQ(screen.At(25, 1).ch, 'z');
}

TEST_F(DoorFixture, GotoXYClampsLocallyButSendsAsAsked) {
  Remote();
  GotoXY(s, 24, 81);
  EXPECT_EQ(line.sent, "\x1b[24;81f");
  EXPECT_EQ(screen.cursorRow(), 22);  // row 23, limited by the main window
  EXPECT_EQ(screen.cursorColumn(), 80);
  line.TakeSent();
  GotoXY(s, 5, 10);
  EXPECT_EQ(line.sent, "\x1b[5;10f");
  EXPECT_EQ(screen.cursorRow(), 5);
  EXPECT_EQ(screen.cursorColumn(), 10);
}

TEST_F(DoorFixture, GotoXYDoesNothingOutsideAnsiMode) {
  Remote();
  // Avatar callers get ANSI colours but no positioning. The local cursor stays put as well, so
  // both screens keep in step.
  for (Graphics mode : {Graphics::Plain, Graphics::Avatar}) {
    s.caller.graphicsMode = mode;
    GotoXY(s, 5, 10);
    EXPECT_EQ(line.sent, "");
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
  }
}

TEST_F(DoorFixture, BeepRingsLocallyOnlyWithPageBell) {
  Remote();
  FakeRenderer renderer;
  s.devices.renderer = &renderer;
  Beep(s);
  EXPECT_EQ(line.sent, "\a");
  EXPECT_EQ(screen.bellCount, 0);
  EXPECT_EQ(renderer.bells, 0);
  // pageBell gates just the local side, the screen model and the renderer; the caller gets the
  // bell either way.
  s.caller.pageBell = -1;
  Beep(s);
  EXPECT_EQ(line.sent, "\a\a");
  EXPECT_EQ(screen.bellCount, 1);
  EXPECT_EQ(renderer.bells, 1);
}

TEST_F(DoorFixture, DoorPrintBeepsAfterTheText) {
  Remote();
  DoorPrint(s, "x", {.bell = true});
  EXPECT_EQ(line.sent, "x\a");
}

TEST_F(DoorFixture, PrintLiteralShowsCodesAndMacrosAsText) {
  Remote();
  // Taken as codes, these would change the colour, print a name and wait for a key.
  PrintLiteral(s, "@X0C@USER@@WAIT@");
  EXPECT_EQ(line.sent, "@X0C@USER@@WAIT@");
  EXPECT_EQ(LocalRow(1), "@X0C@USER@@WAIT@");
}

TEST_F(DoorFixture, ConsoleIsDrawnOncePerWaitNotPerPrint) {
  FakeRenderer renderer;
  s.devices.renderer = &renderer;
  PrintCoded(s, "@X0Cmany @X0Apieces @X1Bof @X0Etext @USER@");
  PrintCoded(s, "and another print");
  EXPECT_EQ(renderer.renders, 0);
  EXPECT_EQ(LocalRow(1), "many pieces of text and another print") << "the screen model is exact at once";
  // Prints change the screen model alone. The wait draws it if it has changed since the last
  // drawing, so the prints by themselves do not reach the console.
  WaitForInput(s, 1000);
  EXPECT_EQ(renderer.renders, 1);
  WaitForInput(s, 1000);
  EXPECT_EQ(renderer.renders, 1) << "nothing changed: nothing to draw";
}

TEST_F(DoorFixture, LocalPrintAndLocalColor) {
  LocalColor(s, 14, 4);
  LocalPrint(s, "ab", 1);
  LocalPrint(s, "c", 0);
  EXPECT_EQ(screen.At(1, 1), (Cell{'a', 0x4E}));
  EXPECT_EQ(screen.At(2, 1).ch, 'c');
  // 23 is 16 + 7: the blink bit 0x80 plus light grey 7.
  LocalColor(s, 23, 0);
  EXPECT_EQ(screen.attribute(), 0x87);  // a foreground of 16-31 blinks
  LocalLocate(s, 30, 90);               // onto the window's edge
  EXPECT_EQ(screen.cursorRow(), 22);
  EXPECT_EQ(screen.cursorColumn(), 80);
}

TEST_F(DoorFixture, LocalOutputGoesToTheCurrentWindow) {
  // Window 2 begins on screen row 23, right below the 22 rows of the main window.
  s.term.currentWindow = 2;
  LocalPrint(s, "status", 0);
  EXPECT_EQ(LocalRow(23), "status");
  EXPECT_EQ(LocalRow(1), "");
}

TEST(TrimSpaces, BothEnds) {
  EXPECT_EQ(TrimSpaces("  a b  "), "a b");
  EXPECT_EQ(TrimSpaces(" 25"), "25");
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_EQ(TrimSpaces(""), "");
}

// Output is always mirrored: the caller's terminal, fed the bytes sent, shows
// the same characters in the same colours as the local window.
TEST_F(DoorFixture, CallerSeesWhatTheLocalScreenShows) {
  Remote();
  s.caller.userName = "Bob";
  s.time.skipTimeCheck = true;
  DoorPrint(s, "@X0CRed @X1BCyan on blue@X0E, @USER@", {.colour = kLightGrey, .lineFeeds = 1});
  DoorPrint(s, "@X47grey on red @X0Fwhite", {.colour = kLightGreen, .lineFeeds = 2});
  CenterNext(s, "centred");
  DoorPrint(s, "centred", {.colour = kLightMagenta, .lineFeeds = 1});
  VtScreen caller = CallerScreen();
  // The texts stand on rows 1, 2 and 4, and the last line feed leaves the cursor on row 5.
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const Cell& local = screen.At(row, column);
      const VtCell& remote = caller.At(row, column);
      ASSERT_EQ(static_cast<char32_t>(local.ch), remote.ch) << row << "," << column;
      // A blank shows no foreground, so its colours are not compared.
      if (local.ch == ' ') continue;
      // Bold stands for the 8 of a bright colour, and PcColour turns ANSI numbers into the PC
      // order.
      EXPECT_EQ(local.attr & 0x0F, VtScreen::PcColour(remote.fg + (remote.bold ? 8 : 0))) << row << "," << column;
      // The mask leaves out the attribute's blink bit.
      EXPECT_EQ((local.attr >> 4) & 0x07, VtScreen::PcColour(remote.bg)) << row << "," << column;
    }
  }
}

}  // namespace
}  // namespace fenq::test
