/*
 * Drives one game by typing a key only after the text that shows the door is ready for it, so no
 * key runs ahead of its screen. The optional checks see the screen at three of these stops.
 */
#include "tests/support/local_game.h"

#include <gtest/gtest.h>

namespace fenq::test {

namespace {

void Check(const std::function<void(const VtScreen&)>& check, const ConsoleSession& door) {
  if (check) check(door.screen());
}

}  // namespace

void PlayLocalGame(ConsoleSession& door, const LocalGame& game) {
  ASSERT_TRUE(door.WaitForText("Press any key to continue.")) << door.screen().Text();
  Check(game.atTitle, door);
  door.Type(" ");
  ASSERT_TRUE(door.WaitForText("[Q] Quit Game")) << door.screen().Text();
  door.Type("2");
  // The caption is the last line of the question screen.
  ASSERT_TRUE(door.WaitForText("Time-Out Bar")) << door.screen().Text();
  Check(game.atFirstQuestion, door);
  int right = 0, wrong = 0;
  for (const LocalAnswer& answer : game.answers) {
    door.Type(answer.key);
    // The opening "-= " keeps the two verdicts apart: "CORRECT =-" alone would also match a wrong
    // answer.
    ASSERT_TRUE(door.WaitForText(answer.right ? "-= CORRECT =-" : "-= IN-CORRECT =-")) << door.screen().Text();
    ASSERT_TRUE(door.WaitForText("Time-Out Bar")) << door.screen().Text();
    (answer.right ? right : wrong) += 1;
    // The two spaces matter: "In-Correct: 1" has one, so it cannot pass for the count of right
    // answers.
    EXPECT_TRUE(door.screen().Contains("Correct:  " + std::to_string(right))) << door.screen().Text();
    EXPECT_TRUE(door.screen().Contains("In-Correct: " + std::to_string(wrong))) << door.screen().Text();
  }
  door.Type("Q");
  ASSERT_TRUE(door.WaitForText("Press [ANY KEY] to continue:")) << door.screen().Text();
  EXPECT_TRUE(door.screen().Contains("Top-Ten Scores")) << door.screen().Text();
  Check(game.atTopTen, door);
  door.Type(" ");
}

}  // namespace fenq::test
