// A trivia site's questions to the caller's screen: the built fenqquest
// imports them, check accepts the file, and fenqtrv on a pseudo-terminal
// plays the imported question.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/question_record.h"
#include "tests/support/local_game.h"
#include "tests/support/pty_harness.h"
#include "tools/questions/question_check.h"

namespace fenq::test {
namespace {

// The door on door.cfg in dir, a local game with the login done.
std::unique_ptr<ConsoleSession> StartLocalDoor(const TempDir& dir) {
  ProgramOptions options;
  options.argv = {BuiltProgram("fenqtrv"), "door.cfg", "LOCAL"};
  options.cwd = dir.path();
  auto door = std::make_unique<ConsoleSession>(options);
  EXPECT_TRUE(door->WaitForText("Please enter your full complete name?"));
  door->Type("JOHN SMITH\rY\r");
  return door;
}

TEST(QuestionImportEndToEnd, AnImportedQuestionIsPlayed) {
  TempDir dir;
  dir.Write("opentdb.json",
            "{\"response_code\":0,\"results\":[{\"type\":\"multiple\",\"difficulty\":\"easy\","
            "\"category\":\"Food &amp; Drink\",\"question\":\"Which drink is a &quot;caf&eacute; "
            "cr&egrave;me&quot;?\",\"correct_answer\":\"Coffee\",\"incorrect_answers\":[\"Tea\","
            "\"Cocoa\",\"Mate\"]}]}");
  dir.Write("door.cfg", "DOOR.SYS\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");

  int status = -1;
  std::string said =
      RunToEnd({BuiltProgram("fenqquest"), "import", "--category", "--seed", "11", "opentdb.json", "FTRV1.DAT"},
               dir.path(), status);
  ASSERT_EQ(status, 0) << said;
  EXPECT_NE(said.find("FTRV1.DAT: 1 question imported"), std::string::npos) << said;
  said = RunToEnd({BuiltProgram("fenqquest"), "check", "FTRV1.DAT"}, dir.path(), status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_NE(said.find("1 record, no problems found"), std::string::npos) << said;

  std::vector<QuestionRecord> records = SplitRecords(dir.Read("FTRV1.DAT"));
  ASSERT_EQ(records.size(), 1u);
  const std::string right = CorrectKey(records[0]);
  std::string wrong = right == "1" ? "2" : "1";

  auto door = StartLocalDoor(dir);
  LocalGame game;
  game.answers = {{right, true}, {wrong, false}};
  game.atFirstQuestion = [&](const VtScreen& screen) {
    // The references decoded, é and è in code page 437 on the console, the
    // category as the episode line and the answers in their places.
    EXPECT_TRUE(screen.Contains("Which drink is a \"café crème\"?")) << screen.Text();
    EXPECT_TRUE(screen.Contains("Food & Drink"));
    EXPECT_TRUE(screen.Contains("[" + right + "] Coffee")) << screen.Text();
  };
  ASSERT_NO_FATAL_FAILURE(PlayLocalGame(*door, game));
  EXPECT_EQ(door->WaitExit(), 0);
}

// A downloaded question with the door's own codes in it: by default it
// shows as its source wrote it, and clears, rings and stalls nothing.
TEST(QuestionImportEndToEnd, CodesFromOutsideShowAsText) {
  TempDir dir;
  dir.Write("quiz.csv", "@CLS@@BEEP@Who sang @X0CRocket Man@WAIT@?,Elton John,Kiki Dee\n");
  dir.Write("door.cfg", "DOOR.SYS\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");
  int status = -1;
  std::string said =
      RunToEnd({BuiltProgram("fenqquest"), "import", "--seed", "2", "quiz.csv", "FTRV1.DAT"}, dir.path(), status);
  ASSERT_EQ(status, 0) << said;
  EXPECT_NE(said.find("U+0040 @ replaced by \"(at)\" (7 times, first in row 1)"), std::string::npos) << said;

  auto door = StartLocalDoor(dir);
  LocalGame game;
  game.atFirstQuestion = [&](const VtScreen& screen) {
    EXPECT_TRUE(screen.Contains("(at)CLS(at)(at)BEEP(at)Who sang (at)X0CRocket Man(at)WAIT(at)?")) << screen.Text();
  };
  ASSERT_NO_FATAL_FAILURE(PlayLocalGame(*door, game));
  EXPECT_EQ(door->WaitExit(), 0);
  EXPECT_EQ(door->output().find('\a'), std::string::npos) << "no bell";
}

}  // namespace
}  // namespace fenq::test
