// The @X walk: every row of the code table and the details that bind, on
// both screens. The caller's side is the bytes on the fake line.
#include <gtest/gtest.h>

#include "door/terminal/color_codes.h"
#include "door/terminal/output.h"
#include "tests/door/door_fixture.h"
#include "tests/support/test_names.h"

namespace fenq::test {
namespace {

// Coded text goes through PrintCoded, and each table row compares three results of one call: the
// bytes sent, the local row and the local attribute. The single tests after the table cover what a
// row cannot hold, such as the attribute of each cell, the session's own colours and plain mode.
// StripColorCodes and NextCodePiece are checked as well, because measuring a text and printing it
// must agree on how many characters a code takes.
struct WalkCase {
  const char* intent;
  std::string_view text;
  std::string remote;      // bytes the caller gets
  std::string local;       // local row 1
  // The background is in the high four bits and the foreground in the low four: 0x1B is background
  // 1, foreground 11.
  std::uint8_t attribute;  // local attribute after the text
};

// Must stay above kWalk, whose rows are built from it at start-up in order of definition.
const std::string E = "\x1b";

// PC and ANSI number the colours differently, so digits are mapped, not copied. In @X4F background
// 4 is red, sent as 41, and foreground 15 is 8 + 7, sent as bright (1) and white (37). In @XB0
// background 11 is 8 + 3: cyan, sent as 46, with the 8 sent as blink (5).
const WalkCase kWalk[] = {
    {"plain text to both sides", "Hello", "Hello", "Hello", 0x07},
    {"first digit background, second foreground", "@X0CHello", E + "[1;31;40mHello", "Hello", 0x0C},
    {"light cyan on blue", "@X1Bx", E + "[1;36;44mx", "x", 0x1B},
    {"white on red", "@X4Fx", E + "[1;37;41mx", "x", 0x4F},
    {"lower-case hex digits count", "@X0ax", E + "[1;32;40mx", "x", 0x0A},
    {"@XB0 is background 11, foreground 0; the caller blinks as the PC does", "@XB0x", E + "[0;30;46;5mx", "x", 0xB0},
    {"not hex digits count as 0 and all four characters go", "@XZZx", E + "[0;30;40mx", "x", 0x00},
    {"@X at the end sets black on black and ends the text", "ab@X", "ab" + E + "[0;30;40m", "ab", 0x00},
    {"a digit missing at the end counts as 0", "ab@X1", "ab" + E + "[0;30;44m", "ab", 0x10},
    {"blink", "@Xbx", E + "[5mx", "x", 0x87},
    {"inverse", "@Xix", E + "[7mx", "x", 0x70},
    {"normal resends the colour in force", "@X0C@Xb@Xnx", E + "[1;31;40m" + E + "[5m" + E + "[0m" + E + "[1;31;40mx",
     "x", 0x0C},
    {"a letter code takes three characters", "@XbA", E + "[5mA", "A", 0x87},
    {"@@ prints nothing", "a@@b", "ab", "ab", 0x07},
    {"a lone @ and the character after it are dropped", "a@b", "a", "a", 0x07},
    {"a lone @ as the last character", "ab@", "ab", "ab", 0x07},
    {"@x0C (lower-case x) starts a macro token", "a@x0C-b@c", "ac", "ac", 0x07},
    {"@x0C without a closing @ is dropped as a lone @", "@x0C", "0C", "0C", 0x07},
    {"a macro prints its value", "Hi @USER@!", "Hi TEST CALLER!", "Hi TEST CALLER!", 0x07},
    {"an unknown token vanishes with both @", "Hi @NOSUCH@!", "Hi !", "Hi !", 0x07},
    {"a lower-case token is no macro", "Hi @user@!", "Hi !", "Hi !", 0x07},
};

class ColourWalk : public DoorFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(ColourWalk, BothScreens) {
  const WalkCase& c = GetParam();
  Remote();
  s.caller.userName = "TEST CALLER";
  // The session's colour and the screen's attribute are separate state, so both are set to the
  // same start. From 0x07, blink gives 0x87 and inverse 0x70.
  s.term.textColor = 7;
  screen.SetAttribute(0x07);
  PrintCoded(s, c.text);
  EXPECT_EQ(line.sent, c.remote) << c.intent;
  EXPECT_EQ(LocalRow(1), c.local) << c.intent;
  EXPECT_EQ(screen.attribute(), c.attribute) << c.intent;
}

// GoogleTest wants unique names of plain letters, digits and underscores, so two intents must not
// reduce to the same name.
INSTANTIATE_TEST_SUITE_P(Table, ColourWalk, ::testing::ValuesIn(kWalk),
                         [](const ::testing::TestParamInfo<WalkCase>& c) { return NameFromIntent(c.param.intent); });

TEST_F(DoorFixture, ColourCodeSetsTheCellsAndTheSessionColours) {
  PrintCoded(s, "a@X1Bb@X4Fc");
  EXPECT_EQ(screen.At(1, 1).attr, 0x07);  // no code yet: the window's own attribute
  EXPECT_EQ(screen.At(1, 2), (Cell{'b', 0x1B}));
  EXPECT_EQ(screen.At(1, 3), (Cell{'c', 0x4F}));
  EXPECT_EQ(s.term.textColor, 15);
  EXPECT_EQ(s.term.textBackground, 4);
}

TEST_F(DoorFixture, BlinkAndInverseChangeOnlyTheLocalAttribute) {
  s.term.textColor = 12;
  s.term.textBackground = 1;
  PrintCoded(s, "@Xba@Xib");
  // Colours 12 on 1 make 0x1C, and blink adds 0x80. Inverse then swaps the session's colours to
  // 0xC1; swapping the blinking 0x9C would have given 0xC9.
  EXPECT_EQ(screen.At(1, 1).attr, 0x9C);  // light red blinking on blue
  EXPECT_EQ(screen.At(1, 2).attr, 0xC1);  // blue on light red (the blink bit, as on a PC)
  EXPECT_EQ(s.term.textColor, 12);
  EXPECT_EQ(s.term.textBackground, 1);
}

TEST_F(DoorFixture, PlainModeSendsNoSequenceButColoursTheLocalScreen) {
  Remote();
  s.caller.graphicsMode = Graphics::Plain;
  PrintCoded(s, "@X0CHi@Xb@Xi@Xn@X1B!");
  EXPECT_EQ(line.sent, "Hi!");
  EXPECT_EQ(screen.At(1, 1).attr, 0x0C);
  EXPECT_EQ(screen.At(1, 3).attr, 0x1B);
}

TEST_F(DoorFixture, AnOutsideNameIsPrintedLiterally) {
  Remote();
  // The name is itself full of codes and a macro. A macro's value must go out as it is, without a
  // second walk.
  s.caller.userName = "@X0C@CLS@@@";
  PrintCoded(s, "[@USER@]");
  EXPECT_EQ(line.sent, "[@X0C@CLS@@@]");
  EXPECT_EQ(LocalRow(1), "[@X0C@CLS@@@]");
}

TEST_F(DoorFixture, StripColorCodesMeasuresWithTheSameWidths) {
  s.caller.userName = "Bob";
  // The code ends after its two digits, so the third A is already text.
  EXPECT_EQ(StripColorCodes(s, "@X0AAbc"), "Abc");
  EXPECT_EQ(StripColorCodes(s, "a@Xbb@Xic@Xnd@@e@f"), "abcde");
  EXPECT_EQ(StripColorCodes(s, "Hi @USER@, @NOSUCH@!"), "Hi Bob, !");
  EXPECT_EQ(StripColorCodes(s, "@X"), "");
  EXPECT_EQ(LocalRow(1), "");  // measuring prints nothing
}

TEST(CodePieces, WidthsOfEveryKind) {
  // The length can exceed what is left of the text: "@X" counts 4 and a lone "@" counts 2. Code
  // that adds it to a position must expect to land past the end.
  struct Case {
    std::string_view text;
    CodeKind kind;
    std::size_t length;
  } const cases[] = {
      {"abc@d", CodeKind::Plain, 3}, {"@Xb", CodeKind::Blink, 3},   {"@Xi", CodeKind::Inverse, 3},
      {"@Xn", CodeKind::Normal, 3},  {"@X0C", CodeKind::Colour, 4}, {"@X", CodeKind::Colour, 4},
      {"@@x", CodeKind::At, 2},      {"@AB@c", CodeKind::Macro, 4}, {"@a", CodeKind::Dropped, 2},
      {"@", CodeKind::Dropped, 2},
  };
  for (const Case& c : cases) {
    CodePiece piece = NextCodePiece(c.text, 0);
    EXPECT_EQ(piece.kind, c.kind) << c.text;
    EXPECT_EQ(piece.length, c.length) << c.text;
  }
}

}  // namespace
}  // namespace fenq::test
