/*
 * Tests the top-ten ranking in memory, with no score file or screen involved. FindRank turns a
 * score into a rank counted from 1, or 0 when it does not rank, and InsertAtRank returns a table
 * with the new entry put at a given rank. The two are tested apart: the insert tests pass the rank
 * by hand, so a fault in one does not hide in the other.
 */
#include "game/score_ranking.h"

#include <gtest/gtest.h>

#include <string>

namespace fenq {
namespace {

// Takes at most ten scores, highest first, since nothing here sorts them or checks the count. Each
// name repeats its score, so a moved entry can be told by either; ranks not given stay as TopTen
// makes them.
TopTen Table(std::initializer_list<int> scores) {
  TopTen t;
  int i = 0;
  for (int score : scores) {
    t[i].PlayerName = "Player " + std::to_string(score);
    t[i].PlayerScore = score;
    ++i;
  }
  return t;
}

TopTen FullTable() { return Table({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}); }

TEST(ScoreRanking, RankIsTheFirstStrictlyLowerScore) {
  struct Case {
    TopTen table;
    float score;
    int rank;
    const char* why;
  } cases[] = {
      {TopTen{}, 0, 0, "zero does not rank in an empty table"},
      {TopTen{}, 1, 1, "any positive score ranks first in an empty table"},
      {FullTable(), 100, 0, "equal to the tenth: does not rank"},
      {FullTable(), 101, 10, "just above the tenth"},
      {FullTable(), 1000, 2, "an equal score ranks below the one there"},
      {FullTable(), 1001, 1, "above the top"},
      {FullTable(), 550, 6, "between two ranks"},
      {Table({50, -5}), 0, 2, "a negative rank counts as lower than zero"},
  };
  for (const Case& c : cases) EXPECT_EQ(FindRank(c.table, c.score), c.rank) << c.why;
}

TEST(ScoreRanking, InsertAtTenDropsTheOldTenth) {
  TopTen t = InsertAtRank(FullTable(), 10, "NEW", 101);
  EXPECT_EQ(t[8].PlayerScore, 200);
  EXPECT_EQ(t[9].PlayerScore, 101);
  EXPECT_EQ(t[9].PlayerName.str(), "NEW" + std::string(38, ' '));
}

// The new 1000 ties with the first entry and goes below it; the old ranks 2 to 9 each move down
// one and the 100 falls off.
TEST(ScoreRanking, InsertAtTwoPushesTheRestDown) {
  TopTen t = InsertAtRank(FullTable(), 2, "NEW", 1000);
  int expected[] = {1000, 1000, 900, 800, 700, 600, 500, 400, 300, 200};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(t[i].PlayerScore, expected[i]) << "rank " << i + 1;
  EXPECT_EQ(t[0].PlayerName.str().substr(0, 11), "Player 1000");
  EXPECT_EQ(t[1].PlayerName.str().substr(0, 3), "NEW");
  EXPECT_EQ(t[2].PlayerName.str().substr(0, 10), "Player 900");
}

TEST(ScoreRanking, FirstEntryOfAnEmptyTable) {
  TopTen t = InsertAtRank(TopTen{}, 1, "JOHN SMITH", 164);
  EXPECT_EQ(t[0].PlayerScore, 164);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(t[i].PlayerScore, 0);
}

// The 41st character is the last letter of SMYTHE, so " THE THIRD" is lost.
TEST(ScoreRanking, NameIsCutTo41Characters) {
  std::string name = "BARTHOLOMEW MONTGOMERY FITZWILLIAM-SMYTHE THE THIRD";
  TopTen t = InsertAtRank(TopTen{}, 1, name, 5);
  EXPECT_EQ(t[0].PlayerName.str(), name.substr(0, 41));
}

// The 'f' starts at rank 6, which moves to rank 7: finding 'z' there shows that a moved entry does
// not bring its own reserved bytes along.
TEST(ScoreRanking, EveryRankWrittenCarriesTheTenthsReservedBytes) {
  TopTen table = FullTable();
  table[0].Reserved.fill('a');
  table[5].Reserved.fill('f');
  table[9].Reserved.fill('z');
  TopTen t = InsertAtRank(table, 5, "NEW", 650);
  EXPECT_EQ(t[0].Reserved, table[0].Reserved);  // above the rank: untouched
  for (int i = 4; i < 10; ++i) EXPECT_EQ(t[i].Reserved, table[9].Reserved) << "rank " << i + 1;
}

TEST(ScoreRanking, ScoreIsRoundedToTheNearestWhole) {
  EXPECT_EQ(InsertAtRank(TopTen{}, 1, "A", 163.6f)[0].PlayerScore, 164);
  // 3e12 is beyond a 32-bit int, so the score stops at the largest one instead of wrapping.
  EXPECT_EQ(InsertAtRank(TopTen{}, 1, "A", 3e12f)[0].PlayerScore, 2147483647);
}

}  // namespace
}  // namespace fenq
