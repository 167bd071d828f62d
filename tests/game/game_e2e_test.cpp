// fenqtrv itself on a pseudo-terminal, as a sysop runs it in LOCAL mode.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/question_record.h"
#include "game/score_record.h"
#include "tests/support/local_game.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

TEST(GameEndToEnd, LocalGameFromTitleToTheTableAndBackToTheBbs) {
  TempDir dir;
  dir.Write("door.cfg", "DOOR.SYS\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");
  QuestionRecord q;
  q.QuestionText = "Which river flows through Paris?";
  q.CorrectAnswer = 1;
  q.Answer1 = "Seine";
  q.Answer2 = "Rhine";
  q.Answer3 = "Loire";
  dir.Write("FTRV1.DAT", q.ToBytes());

  ProgramOptions options;
  options.argv = {BuiltProgram("fenqtrv"), "door.cfg", "LOCAL"};
  options.cwd = dir.path();
  ConsoleSession door(options);

  ASSERT_TRUE(door.WaitForText("Please enter your full complete name?"));
  door.Type("JOHN SMITH\r");
  ASSERT_TRUE(door.WaitForText("ANSI graphics"));
  door.Type("Y\r");

  LocalGame game;
  game.answers = {{"1", true}, {"3", false}};
  game.atTitle = [](const VtScreen& screen) {
    EXPECT_TRUE(screen.Contains("Fenquarrow Trivia"));
    EXPECT_TRUE(screen.Contains("██████████"));  // the logo
  };
  game.atFirstQuestion = [](const VtScreen& screen) {
    EXPECT_TRUE(screen.Contains("Which river flows through Paris?")) << screen.Text();
    EXPECT_TRUE(screen.Contains("[Q] Quit Playing"));
  };
  game.atTopTen = [](const VtScreen& screen) {
    EXPECT_TRUE(screen.Contains("Fenquarrow  Top-Ten Scores"));
    EXPECT_TRUE(screen.Contains("JOHN SMITH"));
  };
  ASSERT_NO_FATAL_FAILURE(PlayLocalGame(door, game));

  EXPECT_EQ(door.WaitExit(), 0);
  EXPECT_NE(door.output().find("Thanks for playing"), std::string::npos) << "the closing line";

  std::string scores = dir.Read("Trv1.Dat");
  ASSERT_EQ(scores.size(), 650u);
  ScoreRecord top = ScoreRecord::FromBytes(scores.substr(0, 65));
  EXPECT_EQ(TrimBlanks(top.PlayerName), "JOHN SMITH");
  EXPECT_GE(top.PlayerScore, 20);
  EXPECT_LE(top.PlayerScore, 79);
}

// fenqtrv LOCAL in dir, as a sysop tries it.
ProgramOptions LocalDoor(const TempDir& dir) {
  dir.Write("door.cfg", "DOOR.SYS\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");
  ProgramOptions options;
  options.argv = {BuiltProgram("fenqtrv"), "door.cfg", "LOCAL"};
  options.cwd = dir.path();
  return options;
}

// The player JANE DOE, from the name prompt to Quit at the menu.
void NameThenQuit(ConsoleSession& door) {
  ASSERT_TRUE(door.WaitForText("Please enter your full complete name?"));
  door.Type("JANE DOE\rN\r");
  ASSERT_TRUE(door.WaitForText("Press any key to continue."));
  door.Type("x");
  ASSERT_TRUE(door.WaitForText("[Q] Quit Game"));
  door.Type("q");
  EXPECT_EQ(door.WaitExit(), 0);
}

TEST(GameEndToEnd, QuitFromTheMenu) {
  TempDir dir;
  ConsoleSession door(LocalDoor(dir));
  NameThenQuit(door);
  EXPECT_FALSE(std::filesystem::exists(dir / "Trv1.Dat")) << "no game, no score file";
}

// A door killed between naming its new table and renaming it over the old
// one left the new table under a temporary name: the next door to start
// clears it away, even when no game is played, and the table is as it was.
TEST(GameEndToEnd, AStartClearsWhatAKilledSaveLeft) {
  TempDir dir;
  ScoreRecord r;
  r.PlayerName = "ANN";
  r.PlayerScore = 500;
  dir.Write("Trv1.Dat", r.ToBytes());
  dir.Write(".Trv1.Dat.fenq-Xy12Zq", "the killed save's new table");
  ConsoleSession door(LocalDoor(dir));
  ASSERT_NO_FATAL_FAILURE(NameThenQuit(door));
  EXPECT_FALSE(std::filesystem::exists(dir / ".Trv1.Dat.fenq-Xy12Zq"));
  EXPECT_EQ(dir.Read("Trv1.Dat"), r.ToBytes());
}

// The line of /proc/<pid>/limits for the core file size: its soft limit.
std::string CoreFileLimit(pid_t pid) {
  std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
  for (std::string line; std::getline(limits, line);) {
    if (line.rfind("Max core file size", 0) != 0) continue;
    std::istringstream fields(line.substr(std::string("Max core file size").size()));
    std::string soft;
    fields >> soft;
    return soft;
  }
  return "(no such line)";
}

// The door holds the callers' secrets: a running door makes no core file,
// whatever limit it was started with.
TEST(GameEndToEnd, TheRunningDoorMakesNoCoreFile) {
  TempDir dir;
  rlimit saved{};
  getrlimit(RLIMIT_CORE, &saved);
  rlimit allowed = saved;
  allowed.rlim_cur = allowed.rlim_max;  // as a host that allows core files starts it
  setrlimit(RLIMIT_CORE, &allowed);
  ConsoleSession door(LocalDoor(dir));
  setrlimit(RLIMIT_CORE, &saved);
  ASSERT_TRUE(door.WaitForText("Please enter your full complete name?"));
  EXPECT_EQ(CoreFileLimit(door.pid()), "0");
  NameThenQuit(door);
}

}  // namespace
}  // namespace fenq::test
