#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/random.h"
#include "tests/support/fakes/fake_clock.h"

namespace fenq {
namespace {

TEST(FakeClock, FormatsAndCrossesMidnight) {
  FakeClock clock(LocalTime{2026, 12, 31, 23, 59, 58, 0});
  EXPECT_EQ(clock.TimeHHMM(), "23:59");
  EXPECT_EQ(clock.DateMMDDYYYY(), "12-31-2026");
  EXPECT_DOUBLE_EQ(clock.SecondsSinceMidnight(), 86398.0);
  clock.AdvanceSeconds(3.5);
  EXPECT_EQ(clock.TimeHHMM(), "00:00");
  EXPECT_EQ(clock.SecondsField(), 1);
  EXPECT_EQ(clock.DateMMDDYYYY(), "01-01-2027");
  EXPECT_DOUBLE_EQ(clock.SecondsSinceMidnight(), 1.5);
}

TEST(FakeClock, WaitingAdvancesTime) {
  FakeClock clock;
  clock.WaitForFds(nullptr, 0, 250);
  EXPECT_EQ(clock.waitedMicros(), 250000);
  EXPECT_DOUBLE_EQ(clock.SecondsSinceMidnight(), 0.25);
}

// Setting the time of day is a step of that clock alone; time passing moves
// both, and the monotonic clock may run on while the time of day is held.
TEST(FakeClock, TheTimeOfDayAndTheMonotonicClockStepApart) {
  FakeClock c(LocalTime{2024, 3, 9, 10, 0, 0, 0});
  const double start = c.MonotonicSeconds();
  c.SetTimeOfDay(9, 0, 0);
  EXPECT_EQ(c.MonotonicSeconds(), start);
  c.AdvanceSeconds(2.5);
  EXPECT_EQ(c.MonotonicSeconds(), start + 2.5);
  EXPECT_EQ(c.TimeHHMM(), "09:00");
  c.AdvanceMonotonicMicros(1500000);
  EXPECT_EQ(c.MonotonicSeconds(), start + 4);
  EXPECT_EQ(c.SecondsField(), 2);
  c.WaitForFds(nullptr, 0, 1000);
  EXPECT_EQ(c.MonotonicSeconds(), start + 5);
}

TEST(RealRandom, SeededSequencesRepeatAndStayBelowOne) {
  RealRandom a, b;
  a.Seed(1234.5);
  b.Seed(1234.5);
  for (int i = 0; i < 1000; ++i) {
    float x = a.Next();
    EXPECT_EQ(x, b.Next());
    EXPECT_GE(x, 0.0f);
    EXPECT_LT(x, 1.0f);
  }
}

}  // namespace
}  // namespace fenq
