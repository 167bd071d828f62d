// Line ends on both screens, the line eraser, and the More and Press-any-key
// prompts that texts call up through @MORE@ and @WAIT@.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "door/terminal/input_line.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"
#include "tests/door/door_fixture.h"

namespace fenq::test {
namespace {

// The prompts as they look on the screen, without colour codes. The erase check counts its steps
// from the length of the first, so it must match the printed text character for character.
const std::string kMoreSeen = "More [Y]es, [N]o, [C]ontinous? ";
const std::string kPressSeen = std::string(25, ' ') + "Press [ANY KEY] to continue:";

TEST_F(DoorFixture, NewLinesEndLinesOnBothScreens) {
  Remote();
  PrintText(s, "ab", 0);
  line.TakeSent();
  NewLines(s, 2);
  EXPECT_EQ(line.sent, "\r\n\r\n");
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(DoorFixture, NewLinesOfZeroOrLessDoNothing) {
  Remote();
  // The count is a float; 0 and below send nothing and leave the cursor where it is.
  for (float count : {0.0f, -1.0f}) {
    NewLines(s, count);
    EXPECT_EQ(line.sent, "") << count;
    EXPECT_EQ(screen.cursorRow(), 1) << count;
  }
}

TEST_F(DoorFixture, NewLinesScrollTheMainWindowOnly) {
  PrintText(s, "top", 0);  // draws the status rows too
  std::string statusRow = screen.RowText(23);
  // 21 line feeds take the cursor from row 1 to row 22, and the 22nd scrolls the window by one
  // row, which pushes "top" out.
  NewLines(s, 22);
  EXPECT_EQ(LocalRow(1), "");  // scrolled out of the main window
  EXPECT_EQ(screen.cursorRow(), 22);
  EXPECT_EQ(screen.RowText(23), statusRow);
}

TEST_F(DoorFixture, EraseLineBlanksBackToColumnOne) {
  Remote();
  PrintText(s, "Hello", 0);
  line.TakeSent();
  // The cursor column gives the number of steps: from column 6 it takes five triples of back,
  // blank, back to reach column 1.
  EraseLine(s);
  std::string erase;
  for (int i = 0; i < 5; ++i) erase += "\b \b";
  EXPECT_EQ(line.sent, erase);
  EXPECT_EQ(LocalRow(1), "");
  EXPECT_EQ(screen.cursorColumn(), 1);
  VtScreen caller = CallerScreen();
  EXPECT_EQ(caller.Row(1).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(caller.cursorColumn(), 1);
}

struct MoreAnswer {
  const char* key;
  const char* answer;
};

class MoreAnswers : public DoorFixture, public ::testing::WithParamInterface<MoreAnswer> {};

TEST_P(MoreAnswers, StoredUpperCasedOrYes) {
  keyboard.Press(GetParam().key);
  // DoorCommand picks the action by commandWord, whatever its case, and stores the word back in
  // upper case. The answer is left in commandResult.
  s.term.commandWord = "more";
  DoorCommand(s);
  EXPECT_EQ(s.term.commandWord, "MORE");
  EXPECT_EQ(s.term.commandResult, GetParam().answer);
  EXPECT_EQ(s.term.inputText, GetParam().answer);
}

// Enter gives the empty string, which counts as Y, as does any other key.
INSTANTIATE_TEST_SUITE_P(Keys, MoreAnswers,
                         ::testing::Values(MoreAnswer{"n", "N"}, MoreAnswer{"N", "N"}, MoreAnswer{"y", "Y"},
                                           MoreAnswer{"c", "C"}, MoreAnswer{"x", "Y"}, MoreAnswer{"\r", "Y"}),
                         [](const ::testing::TestParamInfo<MoreAnswer>& c) {
                           // gtest allows only letters, digits and underscores in these names, so
                           // the carriage return has to be spelled out, as in EnterGivesY.
                           std::string key = c.param.key[0] == '\r' ? "Enter" : c.param.key;
                           // Case matters to the prompt, so it shows in the name too.
                           if (key.size() == 1) key = std::string(std::isupper(key[0]) ? "Upper" : "Lower") + key;
                           return key + "Gives" + c.param.answer;
                         });

TEST_F(DoorFixture, MorePromptShowsInYellowAndRedThenErasesItsLine) {
  Remote();
  keyboard.Press("n");
  s.term.commandWord = "MORE";
  DoorCommand(s);
  EXPECT_EQ(LocalRow(1), "");
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
  const std::string& sent = line.sent;
  // Just the letters to press are red; the text round them returns to yellow after each one.
  EXPECT_NE(sent.find("\x1b[1;33;40mMore [\x1b[1;31;40mY\x1b[1;33;40m]es, [\x1b[1;31;40mN\x1b[1;33;40m]o, "
                      "[\x1b[1;31;40mC\x1b[1;33;40m]ontinous? "),
            std::string::npos);
  EXPECT_EQ(s.term.promptAnswered, 0);  // InputLine took it back: no line feed after the key
  std::size_t echo = sent.rfind('n');
  ASSERT_NE(echo, std::string::npos);
  std::string erase;
  // The prompt's 31 characters and the echoed key make 32 triples, and nothing is sent after them.
  for (std::size_t i = 0; i < kMoreSeen.size() + 1; ++i) erase += "\b \b";
  EXPECT_EQ(sent.substr(sent.size() - erase.size()), erase);
}

TEST_F(DoorFixture, WaitHoldsTheTextUntilAKeyAndGoesOnWhereThePromptStood) {
  Remote();
  keyboard.Press("x");
  // The macro runs in the middle of the print: the prompt appears, takes its key and is wiped
  // before "after" is printed, which therefore starts in column 1.
  PrintText(s, "@WAIT@after", 0);
  EXPECT_EQ(LocalRow(1), "after");
  EXPECT_EQ(screen.cursorColumn(), 6);
  EXPECT_NE(line.sent.find("Press ["), std::string::npos);
  VtScreen caller = CallerScreen();
  EXPECT_EQ(caller.Row(1).substr(0, 6), "after ");
  EXPECT_TRUE(keyboard.empty());
}

TEST_F(DoorFixture, WaitInALocalSessionUsesTheLocalScreenAndKey) {
  s.devices.line = &line;
  keyboard.Press("q");
  // A line is attached, but the prompt, its echo and its erasing stay on the local screen; the key
  // is left in inputText.
  PrintText(s, "@WAIT@", 0);
  EXPECT_EQ(line.sent, "");
  EXPECT_EQ(s.term.inputText, "q");
  EXPECT_EQ(LocalRow(1), "");
}

TEST_F(DoorFixture, PressPromptText) {
  // The caller's screen up to the first erasing backspace shows the prompt.
  Remote();
  keyboard.Press(" ");
  s.term.commandWord = "PRESS";
  DoorCommand(s);
  VtScreen before(25, 80, VtScreen::Encoding::Cp437, true);
  std::string sent = line.sent;
  // The prompt is wiped once the key is read, so the finished screen would be blank. Only the
  // bytes before the first backspace are fed to the terminal.
  std::size_t eraseAt = sent.find('\b');
  ASSERT_NE(eraseAt, std::string::npos);
  before.Feed(sent.substr(0, eraseAt));
  EXPECT_EQ(before.Row(1).substr(0, kPressSeen.size()), kPressSeen);
  // 25 blanks and "Press [" fill 32 columns, which puts the letter in column 33. The expected 12
  // is bright red, 4 plus 8 for bold.
  const VtCell& any = before.At(1, 33);  // "A" of ANY KEY
  EXPECT_EQ(VtScreen::PcColour(any.fg + (any.bold ? 8 : 0)), 12);
}

}  // namespace
}  // namespace fenq::test
