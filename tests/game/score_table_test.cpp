#include "game/score_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
  s.caller.userName = "BARTHOLOMEW MONTGOMERY FITZWILLIAM-SMYTHE THE THIRD";
  g.Score = 164;
  std::string shown;
  keyboard.Type(" ", [&] { shown = LocalText(); });
  EXPECT_TRUE(Ends([&] {
    SaveScore(s, g);
    ShowTopTen(s, g);
  }));
  std::vector<ScoreRecord> r = ReadScores();
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[1].PlayerName.str(), s.caller.userName.substr(0, 41));
  EXPECT_EQ(r[1].PlayerScore, 164);
  EXPECT_EQ(r[2].PlayerScore, 100);
  EXPECT_NE(shown.find(s.caller.userName.substr(0, 41) + std::string(10, ' ') + " 164"), std::string::npos) << shown;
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

// A caller's name as a host wrote it into the drop file, with escape
// sequences that would set another caller's window title (OSC 0), write
// their clipboard (OSC 52) and clear their screen (CSI 2J). Its control
// bytes are stored as '?' when the score is saved, and a table written
// before that (raw bytes on disk) shows them as '?' too; the columns stay.
TEST_F(ScoreTable, ANameWithControlBytesReachesNoOtherCallerAsControls) {
  const std::string hostile = "EVE\x1b]0;owned\x07\x1b]52;c;ZWNobw==\x07\x1b[2J";
  const std::string shown = "EVE?]0;owned??]52;c;ZWNobw==??[2J";
  WriteScores({{"OLD\x1b[2J\x7f", 500}});  // from before names were cleaned
  s.caller.userName = hostile;
  g.Score = 164;
  SaveScore(s, g);
  std::vector<ScoreRecord> r = ReadScores();
  ASSERT_EQ(r.size(), 10u);
  std::string stored = shown;
  stored.resize(41, ' ');
  EXPECT_EQ(r[1].PlayerName.str(), stored);

  line.sent.clear();  // the next caller opens the table
  keyboard.Type(" ");
  g.ScoresFromMenu = 1;
  ShowTopTen(s, g);
  EXPECT_EQ(line.sent.find('\x07'), std::string::npos);
  EXPECT_EQ(line.sent.find('\x7f'), std::string::npos);
  EXPECT_EQ(line.sent.find("\x1b]"), std::string::npos);
  EXPECT_EQ(Count(line.sent, "\x1b[2J"), 1) << "the door's own clear only";
  std::string first = "OLD?[2J?";
  first.resize(41, ' ');
  EXPECT_EQ(CallerRow(5), first + std::string(10, ' ') + " 500");
  EXPECT_EQ(CallerRow(6), stored + std::string(10, ' ') + " 164");
  EXPECT_EQ(LocalRow(6), stored + std::string(10, ' ') + " 164");
}

// A Trv1.Dat link to a table in another folder is how a sysop shares one
// table between the doors of several folders: the save replaces the table
// there, beside it, under the lock in that folder, and the link stays.
TEST_F(ScoreTable, ALinkToASharedTableIsSavedWhereItLeads) {
  std::filesystem::create_directory(dir / "shared");
  {
    ScoreRecord r;
    r.PlayerName = "ANN";
    r.PlayerScore = 500;
    dir.Write("shared/Trv1.Dat", r.ToBytes());
  }
  std::filesystem::create_symlink("shared/Trv1.Dat", dir / "Trv1.Dat");
  g.Score = 164;
  SaveScore(s, g);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "Trv1.Dat")) << "the link is kept";
  std::vector<ScoreRecord> r = ReadScores();  // through the link
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(TrimBlanks(r[0].PlayerName), "ANN");
  EXPECT_EQ(TrimBlanks(r[1].PlayerName), "JOHN SMITH");
  EXPECT_TRUE(std::filesystem::exists(dir / "shared" / "Trv1.Lck")) << "the lock beside the table";
  EXPECT_FALSE(std::filesystem::exists(dir / "Trv1.Lck"));
  keyboard.Type(" ");
  g.ScoresFromMenu = 1;
  ShowTopTen(s, g);
  EXPECT_NE(line.sent.find("JOHN SMITH"), std::string::npos);
}

// A link to nothing in the table's place (its target could be any file the
// door's user may create) is never created through: the caller hears that
// the score could not be saved, and the log says why.
TEST_F(ScoreTable, ALinkToNothingIsNotCreatedThrough) {
  s.setup.logFile = "FENQTRV.LOG";
  std::filesystem::create_directory(dir / "elsewhere");
  std::filesystem::create_symlink("elsewhere/Trv1.Dat", dir / "Trv1.Dat");
  g.Score = 164;
  SaveScore(s, g);
  EXPECT_EQ(LocalRow(5), std::string(20, ' ') + " Sorry, your score could not be saved.");
  keyboard.Type(" ");
  g.ScoresFromMenu = 1;
  ShowTopTen(s, g);
  EXPECT_EQ(line.sent.find(" 164"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere" / "Trv1.Dat"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "Trv1.Dat"));
  EXPECT_EQ(dir.Read("FENQTRV.LOG"),
            "2024-03-09 10:00:00 node -: score 164 of \"JOHN SMITH\" not saved: Trv1.Dat: a link to nothing "
            "(elsewhere/Trv1.Dat)\n");
}

// Every score the caller was told could not be saved leaves one line in the
// sysop's log with its cause, the system's own error text among them.
TEST_F(ScoreTable, AScoreNotSavedIsLoggedWithItsCause) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* cause;
  } cases[] = {
      {"the new table cannot be written (a file-size limit, as a full disk)", [] {},
       "cannot write a temporary file beside Trv1.Dat: File too large"},
      {"the lock file is no regular file", [this] { std::filesystem::create_directory(dir / "Trv1.Lck"); },
       "no score lock: Trv1.Lck: not a regular file"},
  };
  s.setup.logFile = "FENQTRV.LOG";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteScores({{"ANN", 500}});
    std::filesystem::remove(dir / "FENQTRV.LOG");
    c.make();
    g.Score = 164;
    {
      // Too small for the new table, large enough for the log line.
      FileSizeLimit limit(600);
      SaveScore(s, g);
    }
    EXPECT_EQ(LocalRow(5), std::string(20, ' ') + " Sorry, your score could not be saved.");
    const std::string log = dir.Read("FENQTRV.LOG");
    EXPECT_EQ(log.substr(std::min(log.size(), std::string("2024-03-09 10:00:00 ").size())),
              "node -: score 164 of \"JOHN SMITH\" not saved: " + std::string(c.cause) + "\n");
    EXPECT_EQ(ReadScores().size(), 1u) << "the table as it was";
    std::filesystem::remove_all(dir / "Trv1.Lck");
  }
}

}  // namespace
}  // namespace fenq::test
