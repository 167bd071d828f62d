// The pictures' clock: time moves only by waits that run out, whole.
#include "platform/stepped_clock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/test_pipe.h"

namespace fenq::test {
namespace {

TEST(SteppedClock, StandsStillWhileSomethingEndsTheWait) {
  SteppedClock clock(LocalTime{2026, 12, 24, 21, 15, 30, 0});
  TestPipe p;
  ASSERT_EQ(write(p.fds[1], "k", 1), 1);
  clock.WaitForFds(&p.fds[0], 1, 1000);
  pollfd events{p.fds[0], POLLIN, 0};
  clock.WaitForEvents(&events, 1, 1000);
  EXPECT_TRUE(events.revents & POLLIN);
  EXPECT_EQ(clock.SecondsSinceMidnight(), 21 * 3600 + 15 * 60 + 30.0);
  EXPECT_EQ(clock.MonotonicSeconds(), 0.0);
}

// Nothing readable: the whole wait passes, into the next day if need be.
TEST(SteppedClock, MovesByAWaitThatRanOut) {
  SteppedClock clock(LocalTime{2026, 12, 31, 23, 59, 59, 998000});
  TestPipe p;
  pollfd events{p.fds[0], POLLIN, 0};
  clock.WaitForEvents(&events, 1, 1);
  EXPECT_EQ(events.revents, 0);
  EXPECT_EQ(clock.Now().microsecond, 999000);
  clock.WaitForFds(&p.fds[0], 1, 1);
  LocalTime t = clock.Now();
  EXPECT_EQ(clock.DateMMDDYYYY(), "01-01-2027");
  EXPECT_EQ(clock.TimeHHMM(), "00:00");
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.microsecond, 0);
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 0.002);
}

}  // namespace
}  // namespace fenq::test
