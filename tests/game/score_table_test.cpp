#include "game/score_table.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/game_fixture.h"
#include "tests/support/irregular_files.h"

namespace fenq::test {
namespace {

using ScoreTable = GameFixture;

TEST_F(ScoreTable, TableFromTheMenuShowsRankedEntriesAndReturns) {
  WriteScores({{"ANN", 500}, {"BOB @USER@ @X4F@CLS@", 400}, {"CARL", 0}, {"DORA", -5}, {"EVE", 100}});
  std::string shown;
  keyboard.Type(" ", [&] { shown = LocalText(); });
  g.ScoresFromMenu = 1;
  g.MenuChoice = "1";
  ShowTopTen(s, g);  // returns: the caller asked from the menu
  EXPECT_EQ(g.ScoresFromMenu, 0);
  EXPECT_EQ(g.MenuChoice, "");
  EXPECT_TRUE(g.scores.isOpen()) << "open until the next menu choice";

  auto entry = [](std::string name, const std::string& score) {
    name.resize(41, ' ');
    return name + std::string(10, ' ') + score;
  };
  std::string expected =
      std::string(23, ' ') + "Fenquarrow Trivia\n" + std::string(26, ' ') + "Fenquarrow  Top-Ten Scores\n";
  for (int i = 0; i < 39; ++i) expected += "-=";
  expected += "-\n\n" + entry("ANN", " 500") + "\n" + entry("BOB @USER@ @X4F@CLS@", " 400") + "\n" +
              entry("EVE", " 100") + "\n\n" + std::string(25, ' ') + "Press [ANY KEY] to continue:";
  EXPECT_EQ(shown.substr(0, expected.size()), expected) << shown;
  int nameRow = 5;
  EXPECT_EQ(screen.At(nameRow, 1).attr & 0x0F, 11) << "names in light cyan";
  EXPECT_EQ(screen.At(nameRow, 53).attr & 0x0F, 12) << "scores in light red";
}

TEST_F(ScoreTable, CallersSeeTheNameLiterallyToo) {
  WriteScores({{"BOB @USER@ @X4F@CLS@", 400}});
  keyboard.Type(" ");
  g.ScoresFromMenu = 1;
  ShowTopTen(s, g);
  EXPECT_NE(line.sent.find("BOB @USER@ @X4F@CLS@"), std::string::npos);
}

TEST_F(ScoreTable, AfterAGameTheTableEndsTheRun) {
  keyboard.Type(" ");
  EXPECT_TRUE(Ends([&] { ShowTopTen(s, g); }));
  EXPECT_TRUE(keyboard.empty());
  EXPECT_NE(line.sent.find("Thanks for playing"), std::string::npos);
}

TEST_F(ScoreTable, SaveRanksTheCallerAndCutsTheName) {
  WriteScores({{"ANN", 500}, {"EVE", 100}});
  s.userName = "BARTHOLOMEW MONTGOMERY FITZWILLIAM-SMYTHE THE THIRD";
  g.Score = 164;
  std::string shown;
  keyboard.Type(" ", [&] { shown = LocalText(); });
  EXPECT_TRUE(Ends([&] {
    SaveScore(s, g);
    ShowTopTen(s, g);
  }));
  std::vector<ScoreRecord> r = ReadScores();
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[1].PlayerName.str(), s.userName.substr(0, 41));
  EXPECT_EQ(r[1].PlayerScore, 164);
  EXPECT_EQ(r[2].PlayerScore, 100);
  EXPECT_NE(shown.find(s.userName.substr(0, 41) + std::string(10, ' ') + " 164"), std::string::npos) << shown;
  EXPECT_EQ(line.sent.find("did not rank"), std::string::npos);
}

TEST_F(ScoreTable, AScoreThatDoesNotRankIsToldAndChangesNothing) {
  std::vector<std::pair<std::string, int>> full;
  for (int score = 1000; score >= 100; score -= 100) full.push_back({"P" + std::to_string(score), score});
  WriteScores(full);
  std::string before = dir.Read("Trv1.Dat");
  g.Score = 100;
  double start = clock.SecondsSinceMidnight();
  SaveScore(s, g);
  EXPECT_EQ(dir.Read("Trv1.Dat"), before);
  EXPECT_EQ(LocalRow(5), std::string(18, ' ') + " Sorry You did not rank among the top ten.");
  EXPECT_GE(clock.SecondsSinceMidnight() - start, 1.0) << "held on screen for the two-second pause";
}

TEST_F(ScoreTable, MissingFileIsCreatedAndShowsNoEntries) {
  keyboard.Type(" ");
  g.ScoresFromMenu = 1;
  ShowTopTen(s, g);
  EXPECT_TRUE(std::filesystem::exists(dir / "Trv1.Dat"));
  EXPECT_EQ(LocalRow(4), "");
  EXPECT_EQ(LocalRow(5), "");
}

// A FIFO or a device in place of the score file: the caller hears that the
// score could not be saved, the table shows no entries, and the file is left
// as it is, without the door ever waiting on it.
TEST_F(ScoreTable, AScoreFileThatIsNoRegularFileIsNeitherReadNorReplaced) {
  for (IrregularFile kind : kIrregularFiles) {
    SCOPED_TRACE(IrregularFileName(kind));
    MakeIrregularFile(dir / "Trv1.Dat", kind);
    g.Score = 164;
    std::string shown;
    keyboard.Type(" ", [&] { shown = LocalText(); });
    g.ScoresFromMenu = 1;
    SaveScore(s, g);
    EXPECT_EQ(LocalRow(5), std::string(20, ' ') + " Sorry, your score could not be saved.");
    ShowTopTen(s, g);
    EXPECT_EQ(shown.find(" 164"), std::string::npos) << shown;
    if (kind == IrregularFile::Fifo) {
      EXPECT_TRUE(std::filesystem::is_fifo(dir / "Trv1.Dat"));
    } else {
      EXPECT_TRUE(std::filesystem::is_symlink(dir / "Trv1.Dat"));
    }
  }
}

}  // namespace
}  // namespace fenq::test
