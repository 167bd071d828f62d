/*
 * Checks how a question file is measured and how a record is drawn from it. The tests write
 * records numbered in their text, draw with PickQuestion and read the number back. Exact draws use
 * the session's fake random source with pushed numbers; the long runs use RealRandom, seeded from
 * the fake clock, so they move the clock between draws unless a standing clock is the point.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/question_file.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/game/game_fixture.h"

namespace fenq::test {
namespace {

class QuestionDraw : public GameFixture {
 protected:
  // Records numbered in their text, so a draw tells which one it read.
  void WriteNumbered(int count, std::string_view extra = "") {
    std::vector<QuestionRecord> records;
    for (int n = 1; n <= count; ++n) records.push_back(MakeQuestion("Question " + std::to_string(n), 1));
    WriteQuestions(records, extra);
  }
  // The prefix "Question " is 9 characters long, so "Question 12" leaves "12".
  int Drawn(const QuestionRecord& q) { return std::stoi(TrimBlanks(q.QuestionText).substr(9)); }
};

TEST_F(QuestionDraw, CountsWholeAndPartialRecords) {
  // The count is bytes divided by 537 and keeps its fraction: 1711 bytes give about 3.19. A file
  // has questions only from one whole record on, so 536 bytes, about 0.998, do not count.
  struct Case {
    std::size_t bytes;
    float count;
    bool hasQuestions;
  } cases[] = {
      {0, 0, false}, {536, 536.0f / 537, false}, {537, 1, true}, {537 * 3 + 100, (537 * 3 + 100) / 537.0f, true}};
  for (const Case& c : cases) {
    dir.Write("FTRV1.DAT", std::string(c.bytes, ' '));
    QuestionFile qf;
    ASSERT_TRUE(OpenQuestionFile(qf));
    EXPECT_FLOAT_EQ(qf.QuestionCount, c.count) << c.bytes;
    EXPECT_EQ(qf.HasQuestions(), c.hasQuestions) << c.bytes;
  }
}

TEST_F(QuestionDraw, MissingFileHasNoQuestionsAndIsFoundInAnyCase) {
  QuestionFile qf;
  OpenQuestionFile(qf);
  EXPECT_FALSE(qf.HasQuestions());
  // With the upper-case name out of the way, the second open can only find the lower-case file.
  std::filesystem::remove("FTRV1.DAT");
  dir.Write("ftrv1.dat", MakeQuestion("Question 1", 1).ToBytes());
  ASSERT_TRUE(OpenQuestionFile(qf));
  EXPECT_TRUE(qf.HasQuestions());
}

TEST_F(QuestionDraw, OneRecordAlwaysYieldsIt) {
  WriteNumbered(1);
  QuestionFile qf;
  ASSERT_TRUE(OpenQuestionFile(qf));
  RealRandom real;
  for (int i = 0; i < 200; ++i) {
    // Each draw seeds from the time, so a standing clock would test the same number 200 times.
    clock.AdvanceMicros(13789);
    EXPECT_EQ(Drawn(PickQuestion(clock, real, qf)), 1);
  }
}

TEST_F(QuestionDraw, ReseedsFromTheTimeOfDayBeforeEveryDraw) {
  WriteNumbered(10);
  QuestionFile qf;
  ASSERT_TRUE(OpenQuestionFile(qf));
  clock.SetTimeOfDay(13, 14, 15, 250000);
  random.Push(0.35f);
  EXPECT_EQ(Drawn(PickQuestion(s, qf)), 4);  // floor(0.35 * 10) + 1
  EXPECT_EQ(random.seedCount, 1);
  // 46800 + 840 + 15.25 = 47655.25 seconds since midnight; the fraction of a second is part of the
  // seed.
  EXPECT_DOUBLE_EQ(random.lastSeed, 13 * 3600 + 14 * 60 + 15.25);
  clock.AdvanceMicros(1000);
  // The lowest random number must give record 1, not 0.
  random.Push(0.0f);
  EXPECT_EQ(Drawn(PickQuestion(s, qf)), 1);
  EXPECT_EQ(random.seedCount, 2);
}

TEST_F(QuestionDraw, PartialRecordAtTheEndIsNeverDrawn) {
  WriteNumbered(1000, std::string(100, 'x'));
  QuestionFile qf;
  ASSERT_TRUE(OpenQuestionFile(qf));
  EXPECT_NEAR(qf.QuestionCount, 1000.19, 0.01);
  // 0.9999 lands on the stray bytes (record 1001): the draw goes again.
  random.Push(0.9999f);
  // The second try gives floor(0.5 * 1000.19) + 1 = 501.
  random.Push(0.5f);
  clock.AdvanceMicros(1);
  EXPECT_EQ(Drawn(PickQuestion(s, qf)), 501);

  RealRandom real;
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    clock.AdvanceMicros(7919);
    int n = Drawn(PickQuestion(clock, real, qf));
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 1000);
    seen.insert(n);
  }
  // 5000 draws from 1000 records should miss only about 7 of them, so 950 leaves ample room for
  // chance.
  EXPECT_GT(seen.size(), 950u);  // the draw covers the file
}

TEST_F(QuestionDraw, DrawOnAFrozenClockStillEnds) {
  // With the clock standing still, seeding again would repeat the number
  // that fell on the partial record for ever.
  WriteNumbered(2, std::string(500, 'x'));
  // 1574 bytes make about 2.93 records, so nearly a third of the random range falls on the partial
  // one.
  QuestionFile qf;
  ASSERT_TRUE(OpenQuestionFile(qf));
  RealRandom real;
  for (int i = 0; i < 500; ++i) {
    int n = Drawn(PickQuestion(clock, real, qf));
    ASSERT_TRUE(n == 1 || n == 2);
  }
}

}  // namespace
}  // namespace fenq::test
