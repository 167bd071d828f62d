// Minutes left, the warnings at 5, 3 and 1 minutes, the end of the time, and
// the minutes a chat gives back; also for sessions that cross midnight.
#include "door/terminal/time_limit.h"

#include <gtest/gtest.h>

#include "door/terminal/output.h"
#include "tests/door/doorin_fixture.h"

namespace fenq::test {
namespace {

class TimeLimitTest : public DoorInFixture {
 protected:
  // A session that started at hh:mm with that many minutes granted.
  void Session(int hour, int minute, float granted) {
    clock.SetTimeOfDay(hour, minute, 0);
    s.time.endMinute = static_cast<float>(hour * 60 + minute) + granted;
    char hhmm[8];
    std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", hour, minute);
    s.time.entryTime = hhmm;
    s.time.sessionDaySet = false;
  }
};

TEST_F(TimeLimitTest, MinutesLeftOnTheTimeOfDay) {
  s.time.entryTime.clear();  // no session clock yet: the time-of-day rule
  struct Case {
    float endMinute;
    int hour, minute;
    float left;
  } cases[] = {
      {600, 9, 55, 5},
      {600, 10, 0, 0},
      {10, 23, 50, 20},  // an end minute below the clock lies after midnight
      {1880, 23, 0, 500},
  };
  for (const Case& c : cases) {
    s.time.endMinute = c.endMinute;
    clock.SetTimeOfDay(c.hour, c.minute, 30);
    EXPECT_EQ(MinutesLeft(s), c.left) << c.endMinute << " at " << c.hour << ":" << c.minute;
  }
}

TEST_F(TimeLimitTest, SessionCountsOnPastMidnight) {
  Session(23, 0, 500);  // endMinute 1880
  EXPECT_EQ(MinutesLeft(s), 500);
  clock.AdvanceSeconds(59 * 60);  // 23:59
  EXPECT_EQ(MinutesLeft(s), 441);
  clock.AdvanceSeconds(60);  // 00:00 the next day
  EXPECT_EQ(MinutesLeft(s), 440);
  clock.AdvanceSeconds(439 * 60);  // 07:19
  EXPECT_EQ(MinutesLeft(s), 1);
  clock.AdvanceSeconds(120);  // past the end, by a minute nobody looked at
  EXPECT_EQ(MinutesLeft(s), -1);
}

TEST_F(TimeLimitTest, EndGivenAsATimeAfterMidnightCountsOnToo) {
  Session(23, 50, 0);
  s.time.endMinute = 10;  // 00:10, as a time of day
  EXPECT_EQ(MinutesLeft(s), 20);
  clock.AdvanceSeconds(15 * 60);  // 00:05
  EXPECT_EQ(MinutesLeft(s), 5);
}

TEST_F(TimeLimitTest, FirstCheckJustAfterMidnightStillCountsFromTheDayOfEntry) {
  Session(23, 59, 30);       // endMinute 1469
  clock.AdvanceSeconds(60);  // the first check comes at 00:00
  EXPECT_EQ(MinutesLeft(s), 29);
}

TEST_F(TimeLimitTest, WarningsAtFiveThreeAndOneMinute) {
  NoClosingText();
  Session(9, 50, 10);  // ends at 10:00
  struct Step {
    int minute;
    const char* warning;  // nullptr: none
  } steps[] = {
      {55, "You have 5 minutes remaining."},
      {55, nullptr},  // given once
      {56, nullptr},
      {57, "You have 3 minutes remaining."},
      {58, nullptr},
      {59, "You have 1 minute remaining."},
  };
  for (const Step& step : steps) {
    clock.SetTimeOfDay(9, step.minute, 10);
    line.sent.clear();
    screen.ClearAll();
    screen.Locate(1, 1);
    DoorPrint(s, "text", {.colour = kLightGrey});
    if (step.warning) {
      EXPECT_EQ(LocalRow(2), step.warning) << step.minute;  // after a line feed, then the text
      EXPECT_EQ(screen.At(2, 1).attr, Attribute(12, 0));
      EXPECT_EQ(LocalRow(3), "text");
      EXPECT_FALSE(s.time.skipTimeCheck);
    } else {
      EXPECT_EQ(LocalRow(1), "text") << step.minute;
    }
  }
  EXPECT_EQ(s.time.lastWarning, 1);
  clock.SetTimeOfDay(10, 0, 0);
  screen.ClearAll();
  screen.Locate(1, 1);
  EXPECT_TRUE(Ends([&] { DoorPrint(s, "text", {.colour = kLightGrey}); }));
  EXPECT_TRUE(LocalShows("Sorry, but your time is up!"));
  EXPECT_FALSE(LocalShows("text"));  // the session ended before the text
  EXPECT_EQ(s.time.lastWarning, 99);
}

TEST_F(TimeLimitTest, WarningsRingTheCallersBell) {
  Remote();
  NoClosingText();
  Session(9, 50, 10);
  clock.SetTimeOfDay(9, 55, 0);
  TimeWarnings(s, MinutesLeft(s));
  EXPECT_NE(line.sent.find("You have 5 minutes remaining.\a"), std::string::npos);
}

TEST_F(TimeLimitTest, WarningsAndTheEndAcrossMidnight) {
  NoClosingText();
  Session(23, 56, 6);  // ends at 00:02 the next day
  const std::pair<int, const char*> steps[] = {
      {23 * 60 + 57, "You have 5 minutes remaining."},
      {23 * 60 + 59, "You have 3 minutes remaining."},
      {24 * 60 + 1, "You have 1 minute remaining."},
  };
  int minuteNow = 23 * 60 + 56;
  for (auto [minute, warning] : steps) {
    clock.AdvanceSeconds((minute - minuteNow) * 60.0);
    minuteNow = minute;
    TimeWarnings(s, MinutesLeft(s));
    EXPECT_TRUE(LocalShows(warning)) << warning;
  }
  clock.AdvanceSeconds(60);
  EXPECT_TRUE(Ends([&] { TimeWarnings(s, MinutesLeft(s)); }));
  EXPECT_TRUE(LocalShows("Sorry, but your time is up!"));
}

TEST_F(TimeLimitTest, TimeUpEndsEvenWhenItsMinuteWasMissed) {
  NoClosingText();
  Session(12, 0, 10);
  clock.AdvanceSeconds(11 * 60);  // nothing printed in the last minute
  EXPECT_TRUE(Ends([&] { DoorPrint(s, "late", {.colour = kLightGrey}); }));
}

TEST_F(TimeLimitTest, ChatMinutesAreGivenBack) {
  struct Case {
    int startSecond;  // seconds since midnight
    double chatSeconds;
    float credited;
  } cases[] = {
      {36000, 4 * 60 + 59, 4}, {36000, 10 * 60 + 30, 10}, {36000, 30, 0}, {86400 - 90, 5 * 60, 5},  // across midnight
  };
  for (const Case& c : cases) {
    clock.SetTimeOfDay(0, 0, 0);
    clock.AdvanceSeconds(c.startSecond + c.chatSeconds);
    s.time.endMinute = 700;
    s.time.minutesAdjust = 2;
    CreditTimeSince(s, static_cast<float>(c.startSecond));
    EXPECT_EQ(s.time.endMinute, 700 + c.credited) << c.startSecond << " + " << c.chatSeconds;
    EXPECT_EQ(s.time.minutesAdjust, 2 + c.credited);
  }
}

}  // namespace
}  // namespace fenq::test
