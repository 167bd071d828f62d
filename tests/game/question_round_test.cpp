/*
 * Shows questions, runs their countdown and plays whole rounds with a clock and keyboard the tests
 * control, then reads back the local screen and what was sent to the caller. The screen tests fill
 * g.current and call ShowQuestion alone. The countdown tests go on from there: they call
 * TickCountdown again and again and move the clock between calls, so no real time passes. The
 * round tests start at RunMainMenu with a question file and keys set for given times. The second
 * of the last poll stays in g.CurrentSecond and carries over into the next question.
 */
#include <gtest/gtest.h>

#include <string>

#include "door/record/session_end.h"
#include "game/countdown.h"
#include "game/main_menu.h"
#include "game/question_screen.h"
#include "tests/game/game_fixture.h"

namespace fenq::test {
namespace {

using QuestionRound = GameFixture;

// Gives the first of rows 1 to 22 that holds the text. Rows count from 1, so 0 can stand for "not
// found".
int RowOf(const ScreenModel& screen, std::string_view text) {
  for (int row = 1; row <= 22; ++row)
    if (screen.RowText(row).find(text) != std::string::npos) return row;
  return 0;
}

TEST_F(QuestionRound, CounterLineOfTheFirstQuestion) {
  g.current = MakeQuestion("What?", 1);
  ShowQuestion(s, g);
  // Two blanks after the first label, one after the others, ten between
  // the parts, the whole line centred.
  std::string counters = "Correct:  0          In-Correct: 0          Score: 0";
  // The line is 52 characters long, so (80 - 52) / 2 - 1 = 13 blanks stand before it and it begins
  // in column 14, where the colour is checked next.
  EXPECT_EQ(LocalRow(2), std::string((80 - counters.size()) / 2 - 1, ' ') + counters);
  EXPECT_EQ(screen.At(2, 14).attr, 0x1B);
}

TEST_F(QuestionRound, CounterLineLaterInTheGame) {
  g.CorrectCount = 12;
  g.WrongCount = 3;
  g.Score = 1234;
  // The counters are floating-point numbers but must print without a decimal point. The colour
  // codes are part of the string and take up no column on the screen.
  EXPECT_EQ(CounterLine(g), "@X1BCorrect:@X1B  12          @X1BIn-Correct:@X1B 3          @X1BScore:@X1B 1234");
}

TEST_F(QuestionRound, GeneralKnowledgeScreen) {
  // 255 characters fill three rows of 80 and 15 columns of a fourth, which puts the answers at row
  // 10.
  QuestionRecord q = MakeQuestion(std::string(255, 'w'), 2, 3);
  g.current = q;
  ShowQuestion(s, g);
  EXPECT_EQ(LocalRow(3), std::string(80, '\xDC'));
  EXPECT_EQ(LocalRow(4), std::string(31, ' ') + "General Knowledge");
  EXPECT_EQ(LocalRow(5), "");
  for (int row = 6; row <= 8; ++row) EXPECT_EQ(LocalRow(row), std::string(80, 'w'));
  EXPECT_EQ(LocalRow(9), std::string(15, 'w'));
  EXPECT_EQ(LocalRow(10), "[1] " + TrimBlanks(q.Answer1));
  EXPECT_EQ(LocalRow(11), "[2] " + TrimBlanks(q.Answer2));
  EXPECT_EQ(LocalRow(12), "[3] " + TrimBlanks(q.Answer3));
  EXPECT_EQ(LocalRow(13), "[Q] Quit Playing");
  EXPECT_EQ(LocalRow(14), "");
  EXPECT_EQ(LocalRow(15), std::string(24, ' ') + std::string(8, '\xDC') + " Time-Out Bar " + std::string(9, '\xDC'));
  EXPECT_EQ(screen.At(15, 25).ch, 0xDC) << "the caption spans columns 25 to 55";
  EXPECT_EQ(screen.At(15, 55).ch, 0xDC);
  EXPECT_EQ(screen.cursorRow(), 16);
  EXPECT_EQ(screen.cursorColumn(), 26) << "the bar grows from column 26";
  // Drawing the question does not set a deadline.
  EXPECT_FALSE(g.AnswerDeadline.has_value());
}

TEST_F(QuestionRound, BlankAnswersLeaveNoLineButKeepTheirNumbers) {
  // Answers 1 to 3 come from the helper and the fifth is filled in next, which leaves a blank
  // fourth in the middle.
  QuestionRecord q = MakeQuestion("Which?", 5, 3);
  q.Answer5 = "Fifth";
  g.current = q;
  ShowQuestion(s, g);
  int first = RowOf(screen, "[1] ");
  // Zero would mean the row was not found, and the offsets below would then look at unrelated
  // rows.
  ASSERT_GT(first, 0);
  EXPECT_EQ(LocalRow(first + 2).substr(0, 4), "[3] ");
  EXPECT_EQ(LocalRow(first + 3), "[5] Fifth");
  EXPECT_EQ(LocalRow(first + 4), "[Q] Quit Playing");
  EXPECT_EQ(RowOf(screen, "[4]"), 0);
}

TEST(EpisodeIndent, CentresTheTitleAndNeverGoesBelowZero) {
  struct Case {
    int length;
    int indent;
  } cases[] = {{10, 32}, {11, 31}, {12, 30}, {14, 30}, {16, 28}, {60, 6}, {73, 0}, {74, 0}, {80, 0}};
  // The values follow (73 - length) / 2 with halves rounded to the even neighbour: 12 gives 30.5
  // and so 30, while 14 gives 29.5 and so 30 as well. Plain integer division would miss some of
  // them. Negative results become 0.
  for (const Case& c : cases) EXPECT_EQ(EpisodeIndent(c.length), c.indent) << c.length;
}

TEST_F(QuestionRound, EpisodeLine) {
  g.current = MakeQuestion("Who?", 1, 2, "Space Seed");
  ShowQuestion(s, g);
  EXPECT_EQ(LocalRow(4), std::string(32, ' ') + "Episode: Space Seed");
  EXPECT_EQ(screen.At(4, 33).attr, 0x01) << "the label in blue";
  EXPECT_EQ(screen.At(4, 42).attr, 0x0C) << "the title in light red";
}

TEST_F(QuestionRound, LongEpisodeStartsAtTheLeftEdgeAndShowsSixtyCharacters) {
  std::string title;
  for (int i = 0; i < 8; ++i) title += "Episode" + std::to_string(i) + "/";
  ASSERT_EQ(title.size(), 72u);
  title += "ABCDEFGH";  // 80 characters
  g.current = MakeQuestion("Who?", 1, 2, title);
  ShowQuestion(s, g);
  // The indent goes by the full 80 characters, which gives 0, and not by the 60 shown, which would
  // give 6.
  EXPECT_EQ(LocalRow(4), "Episode: " + title.substr(0, 60));
}

struct Countdown {
  // Stays at -1 when the question never timed out.
  double timedOutAt = -1;  // seconds since midnight
  int blocks = 0;
};

class Countdowns : public GameFixture {
 protected:
  // Shows a question at second `start` after a previous poll at second
  // `previous`, then polls ten times a second; a poll at `stallAt` seconds
  // into the question comes `stallFor` seconds late.
  Countdown Run(int start, int previous, double stallAt = -1, double stallFor = 0) {
    clock.SetTimeOfDay(10, 0, start);
    // Stands in for the poll of an earlier question; whether the first poll draws a block depends
    // on it.
    g.CurrentSecond = static_cast<float>(previous);
    g.current = MakeQuestion("What?", 1);
    ShowQuestion(s, g);
    // ShowQuestion leaves the cursor where the bar begins, so the row must be noted before the
    // polls move it.
    int barRow = screen.cursorRow();
    double shownAt = clock.SecondsSinceMidnight();
    bool stalled = false;
    Countdown out;
    // A limit of 200 seconds, so a countdown that never ends fails the test instead of hanging it.
    for (int poll = 0; poll < 2000; ++poll) {
      // The poll comes before the clock moves, so the first one falls in the same instant the
      // question is shown.
      if (TickCountdown(s, g)) {
        out.timedOutAt = clock.SecondsSinceMidnight();
        break;
      }
      clock.AdvanceMicros(100000);
      // The stall happens once; without the flag each later poll would jump again.
      if (!stalled && stallAt >= 0 && clock.SecondsSinceMidnight() - shownAt >= stallAt) {
        clock.AdvanceSeconds(stallFor);
        stalled = true;
      }
    }
    std::string bar = screen.RowText(barRow) + screen.RowText(barRow + 1);
    for (char c : bar) out.blocks += c == '\xDB';
    EXPECT_EQ(screen.At(barRow, 26).ch, out.blocks > 0 ? 0xDB : ' ');
    return out;
  }
  static double At(int minute, int second) { return 10 * 3600 + minute * 60 + second; }
};

TEST_F(Countdowns, ThirtySecondWindowsAndTheirBlocks) {
  struct Case {
    int start, previous;
    double timeout;
    int blocks;
    const char* why;
  } cases[] = {
      {10, 0, At(0, 40), 31, "the first poll draws a block at once: second 10 is above 0"},
      {10, 10, At(0, 40), 30, "same second as the last poll: no block at once"},
      {30, 30, At(1, 0), 29, "shown at 30, times out at 0; the wrap draws no block"},
      {0, 0, At(0, 30), 30, "shown at 0, times out at 30"},
      {0, 59, At(0, 30), 30, "after a question that ended at 59"},
      {45, 45, At(1, 15), 29, "across the minute: one block fewer"},
      {45, 20, At(1, 15), 30, "across the minute, with a block at once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A block is drawn whenever the clock's second is above that of the last poll. From 10 to 40
    // that is 30 blocks, and one more at once if the last poll was at 0. From 45 to 15 it is 14 up
    // to second 59, none at the wrap to 0, then 15, so 29.
    Countdown got = Run(c.start, c.previous);
    EXPECT_DOUBLE_EQ(got.timedOutAt, c.timeout);
    EXPECT_EQ(got.blocks, c.blocks);
  }
}

// A poll that comes late, past the deadline second, times the question out
// at once rather than when that second comes round again a minute later.
TEST_F(Countdowns, APollStalledPastTheDeadlineStillTimesOut) {
  struct Case {
    int start;
    double stallAt, stallFor, timeout;
    const char* why;
  } cases[] = {
      {10, 10, 25, At(0, 45), "stalled from 20 to 45 over the deadline 40"},
      {50, 5, 30, At(1, 25.0), "stalled over the deadline and the minute"},
      {10, 5, 70, At(1, 25), "stalled for more than a minute"},
      {10, 10, 5, At(0, 40), "a stall before the deadline changes nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // In the first case polls run to second 20, the clock jumps by 25 and the next poll at 45 must
    // time out. Waiting for second 40 itself would take until the next minute.
    EXPECT_DOUBLE_EQ(Run(c.start, c.start, c.stallAt, c.stallFor).timedOutAt, c.timeout);
  }
}

// The time of day stepped while a question waits (NTP, the sysop setting
// the clock): the window never ends at the step; it ends at the deadline
// second or, at the latest, after 30 seconds of real time.
TEST_F(Countdowns, AStepOfTheTimeOfDayDoesNotEndTheWindowEarly) {
  struct Case {
    int hour, minute, second;  // the time of day set 5 seconds into the question
    double timeoutAfter;       // seconds of real time after the question was shown
    const char* why;
  } cases[] = {
      {9, 0, 15, 30, "an hour back: second 40 comes round again 25 seconds on"},
      {10, 0, 5, 30, "ten seconds back: no later than 30 seconds of real time"},
      {10, 0, 50, 30, "45 seconds on, past the deadline second: 30 seconds of real time"},
      {10, 0, 38, 7, "two seconds short of the deadline second: it times out there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    clock.SetTimeOfDay(10, 0, 10);
    g.CurrentSecond = 10;
    g.current = MakeQuestion("What?", 1);
    ShowQuestion(s, g);
    // Measured on the monotonic clock, which setting the time of day does not move.
    const double shownAt = clock.MonotonicSeconds();
    double timedOutAfter = -1;
    bool stepped = false;
    for (int poll = 0; poll < 2000 && timedOutAfter < 0; ++poll) {
      if (TickCountdown(s, g)) timedOutAfter = clock.MonotonicSeconds() - shownAt;
      clock.AdvanceMicros(100000);
      if (!stepped && clock.MonotonicSeconds() - shownAt >= 5) {
        clock.SetTimeOfDay(c.hour, c.minute, c.second);
        stepped = true;
      }
    }
    // Polls are a tenth of a second apart, so the timeout may be noticed up to one poll late.
    EXPECT_NEAR(timedOutAfter, c.timeoutAfter, 0.15);
  }
}

// The whole round through the menu: keys come at given clock times.
class Rounds : public GameFixture {
 protected:
  void StartGame(const std::vector<QuestionRecord>& records) {
    WriteQuestions(records);
    // The key that starts the game from the main menu. It is the first key taken, so a test's own
    // keys begin at index 1.
    keyboard.At(10, 0, 0.5, "2");
  }
  void Play() {
    EXPECT_TRUE(Ends([&] { RunMainMenu(s, g); }));
    EXPECT_TRUE(keyboard.empty()) << "every scripted key was taken";
  }
  // Collects the words between " -= " and " =- " from everything sent to the caller, in order, so
  // a whole game can be compared as one list.
  std::vector<std::string> Verdicts() const {
    std::vector<std::string> out;
    for (std::size_t at = line.sent.find(" -= "); at != std::string::npos; at = line.sent.find(" -= ", at + 1))
      out.push_back(line.sent.substr(at + 4, line.sent.find(" =- ", at) - at - 4));
    return out;
  }
};

// Just the whole second of the minute counts, not how fast the answer was: keys at 5.5, 40.5 and
// 59.5 give 25 + 60 + 79 = 164. The unanswered question adds to the wrong count and takes no
// points away.
TEST_F(Rounds, ScoreIsTwentyPlusTheClocksSeconds) {
  StartGame({MakeQuestion("What?", 1)});
  keyboard.At(10, 0, 5.5, "1");  // +25
  // The next question comes at 7 and runs out at 37, unanswered.
  keyboard.At(10, 0, 40.5, "1");  // +60
  keyboard.At(10, 0, 59.5, "1");  // +79
  keyboard.At(10, 1, 3.5, "Q");
  keyboard.At(10, 1, 4, " ");  // the table's pause
  Play();
  EXPECT_EQ(Verdicts(), (std::vector<std::string>{"CORRECT", "TIMED OUT", "CORRECT", "CORRECT"}));
  EXPECT_FLOAT_EQ(g.Score, 164);
  EXPECT_FLOAT_EQ(g.CorrectCount, 3);
  EXPECT_FLOAT_EQ(g.WrongCount, 1);
  std::vector<ScoreRecord> r = ReadScores();
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(TrimBlanks(r[0].PlayerName), "JOHN SMITH");
  EXPECT_EQ(r[0].PlayerScore, 164);
  EXPECT_NE(line.sent.find("Score:\x1b[1;36;44m 85"), std::string::npos) << "the counter line after two answers";
}

TEST_F(Rounds, KeysTypedDuringTheVerdictPauseAreTakenByTheNextQuestions) {
  StartGame({MakeQuestion("What?", 1)});
  keyboard.At(10, 0, 2.5, "1");
  // The verdict holds the screen until second 4 or so; these wait for it.
  keyboard.At(10, 0, 3, "2");
  keyboard.Type("1");
  keyboard.Type("q");
  keyboard.Type(" ");
  Play();
  EXPECT_EQ(Verdicts(), (std::vector<std::string>{"CORRECT", "IN-CORRECT", "CORRECT"}));
  // The menu's "2", the four keys for the questions and the blank at the end.
  ASSERT_EQ(keyboard.taken.size(), 6u);
  // The pause lasts until the clock's whole second 2 + 2.
  EXPECT_GE(keyboard.taken[2], 10 * 3600 + 4) << "the key typed at 3 was taken after the pause";
  EXPECT_GE(keyboard.taken[3], 10 * 3600 + 6);
  // The first answer is taken in second 2. The wrong "2" waits until 4 and starts a pause of its
  // own, so the "1" is taken in second 6, though it was typed long before.
  EXPECT_FLOAT_EQ(g.Score, (20 + 2) + (20 + 6));
}

TEST_F(Rounds, EveryOtherKeyIsWrongAndOnlyQEnds) {
  QuestionRecord threeAnswers = MakeQuestion("Which?", 2, 3);
  StartGame({threeAnswers});
  // With three answers and 2 correct, these are a number with no answer behind it, the two wrong
  // answers and keys that are no answer at all. Each counts as a wrong answer and none is ignored.
  const std::vector<std::string> wrong = {"4", "3", "1", "x", "\r", "\x1b", " ", ExtendedKey(scan::F1), "0"};
  // The file has a single question, which is asked again after each answer, so one record serves
  // all these keys.
  for (const std::string& key : wrong) keyboard.Type(key);
  keyboard.Type("q");
  keyboard.Type(" ");
  Play();
  EXPECT_EQ(Verdicts(), std::vector<std::string>(wrong.size(), "IN-CORRECT"));
  EXPECT_FLOAT_EQ(g.WrongCount, static_cast<float>(wrong.size()));
  EXPECT_FLOAT_EQ(g.Score, 0);
  EXPECT_FLOAT_EQ(g.CorrectCount, 0);
  EXPECT_NE(line.sent.find("Sorry You did not rank"), std::string::npos);
}

TEST_F(Rounds, TheVerdictScreen) {
  StartGame({MakeQuestion("What?", 1)});
  keyboard.At(10, 0, 1.5, "1");
  keyboard.At(10, 0, 2.5, "Q");
  keyboard.Type(" ");
  Play();
  ASSERT_GE(keyboard.taken[2], 10 * 3600 + 3) << "the Q typed at 2.5 waited for the two-second pause";
  const std::string verdict = " -= CORRECT =- ";
  std::size_t end = line.sent.find(verdict);
  ASSERT_NE(end, std::string::npos);
  VtScreen caller(25, 80, VtScreen::Encoding::Cp437, true);
  // Feeds what was sent up to the end of the verdict and no further, so the screen is the one the
  // caller saw at that moment, before the next question replaced it.
  caller.Feed(line.sent.substr(0, end + verdict.size()));
  EXPECT_EQ(caller.Row(1).substr(0, 40), std::string(23, ' ') + "Fenquarrow Trivia");
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(caller.Row(row).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(caller.Row(5).substr(0, 47), std::string(32, ' ') + verdict);
  // These are ANSI colour numbers, in which 1 is red; in the local screen's attributes above, 1 is
  // blue.
  EXPECT_EQ(caller.At(5, 34).bg, 1) << "white on red";
}

}  // namespace
}  // namespace fenq::test
