/*
 * Feeds key scripts to EditField and checks both the text it returns and the cells it draws. One
 * keyboard script serves all cases of a test, so a case must use up its keys before the next one
 * starts. The field here lies in row 7 and has a limit of 40 characters.
 */
#include "config/field_editor.h"

#include "tests/config/config_fixture.h"

namespace fenq::test {
namespace {

using FieldEditorTest = ConfigFixture;

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// The limit decides whether a key is taken, not how long the text may get: at 39 characters an
// arrow key is still accepted and adds two, giving 41.
TEST_F(FieldEditorTest, KeySequencesGiveTheirTexts) {
  struct Case {
    const char* intent;
    std::string start;
    std::vector<std::string> keys;
    std::string expected;
  } cases[] = {
      {"Enter at once keeps the starting text", "Jane", {kEnter}, "Jane"},
      {"Backspace on an empty field does nothing", "", {kBackspace, "a", "b", kEnter}, "ab"},
      {"Backspace takes the last character", "Jane", {kBackspace, kBackspace, "y", kEnter}, "Jay"},
      {"a full field takes no more", Repeat('x', 40), {"y", "z", kEnter}, Repeat('x', 40)},
      {"Backspace then Enter on a full field gives 39", Repeat('x', 40), {"y", kBackspace, kEnter}, Repeat('x', 39)},
      {"an arrow at 39 characters adds both of its characters",
       Repeat('x', 39),
       {kRight, "q", kEnter},
       Repeat('x', 39) + kRight},
      {"Esc is typed like a letter",
       "A",
       {kEsc, "B", kEnter},
       "A\x1b"
       "B"},
      {"an extended key needs two Backspaces", "A", {kUp, kBackspace, kBackspace, kEnter}, "A"},
  };
  for (const Case& c : cases) {
    for (const std::string& k : c.keys) keys.Key(k);
    EXPECT_EQ(EditField(state.screen, c.start, 7, 25, 11, 40), c.expected) << c.intent;
    EXPECT_TRUE(keys.spent()) << c.intent;
  }
  EXPECT_EQ(std::string(Repeat('x', 39) + kRight).substr(0, 40), Repeat('x', 39) + '\0')
      << "the callers' cut keeps the 39 characters and character 0";
}

TEST_F(FieldEditorTest, TheFieldIsABlackBandWithTheTextInTheGivenColour) {
  TextScreen& t = state.screen;
  t.SetColor(9, 1);
  // The # cells reveal any spill: the field covers columns 25 to 64, so columns 24 and 65 must
  // keep theirs.
  t.WriteAt(7, 1, std::string(80, '#'));
  keys.Type("ab").Then([&] {
    EXPECT_TRUE(CellsAre(7, 25, "ab" + Repeat(' ', 38), A(11, 0)));
    EXPECT_TRUE(CellsAre(7, 24, "#", A(9, 1)));
    EXPECT_TRUE(CellsAre(7, 65, "#", A(9, 1)));
    EXPECT_EQ(t.cursorColumn(), 27) << "the cursor waits after the text";
  });
  keys.Key(kEnter);
  EditField(t, "", 7, 25, 11, 40);
}

TEST_F(FieldEditorTest, ATextPastTheFieldIsNotDrawnOverWhatFollows) {
  TextScreen& t = state.screen;
  t.SetColor(9, 1);
  t.WriteAt(7, 73, "\xBA");
  // From column 33 the 40th character lies in column 72, so the arrow key's second one would fall
  // on the frame in column 73. It stays in the text, hence 41, but is not drawn.
  keys.Key(kRight).Then([&] { EXPECT_TRUE(CellsAre(7, 73, "\xBA", A(9, 1))); }).Key(kEnter);
  EXPECT_EQ(EditField(t, Repeat('p', 39), 7, 33, 11, 40).size(), 41u);
}

}  // namespace
}  // namespace fenq::test
