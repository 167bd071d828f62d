/*
 * Turns waits into arithmetic: both wait calls end in AdvanceMicros, which moves the time of day,
 * the monotonic count and the total waited together. No descriptor is ever looked at, so a wait
 * ends by its timeout or the next scripted due time.
 */
#include "tests/support/fakes/fake_clock.h"

#include <cmath>

namespace fenq {

namespace {
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[(m - 1) % 12];
}
}  // namespace

void FakeClock::SetTimeOfDay(int hour, int minute, int second, int microsecond) {
  now_.hour = hour;
  now_.minute = minute;
  now_.second = second;
  now_.microsecond = microsecond;
}

void FakeClock::WaitForFds(const int*, int, int timeoutMs) {
  long long micros = static_cast<long long>(timeoutMs) * 1000;
  if (nextDue_) {
    double ahead = (nextDue_() - SecondsSinceMidnight()) * 1e6;
    // Rounded up, so the clock never stops just short of the due time: 1500.2 microseconds ahead
    // waits 1501.
    if (ahead > 0 && ahead < static_cast<double>(micros)) micros = static_cast<long long>(std::ceil(ahead));
  }
  AdvanceMicros(micros);
}

void FakeClock::WaitForEvents(pollfd* fds, int count, int timeoutMs) {
  // Cleared so that no stale event reads as ready after the wait.
  for (int i = 0; i < count; ++i) fds[i].revents = 0;
  WaitForFds(nullptr, 0, timeoutMs);
}

void FakeClock::AdvanceMicros(long long micros) {
  // A negative timeout, endless for a real poll, thus moves nothing and returns.
  if (micros < 0) micros = 0;
  waited_ += micros;
  monotonic_ += micros;
  long long us = now_.microsecond + micros;
  now_.microsecond = static_cast<int>(us % 1000000);
  // Whole seconds carry over: 10:00:59.900000 plus 200000 gives 10:01:00.100000.
  long long secs = now_.second + now_.minute * 60LL + now_.hour * 3600LL + us / 1000000;
  long long days = secs / 86400;
  secs %= 86400;
  now_.hour = static_cast<int>(secs / 3600);
  now_.minute = static_cast<int>(secs / 60 % 60);
  now_.second = static_cast<int>(secs % 60);
  while (days-- > 0) {
    if (++now_.day > DaysIn(now_.year, now_.month)) {
      now_.day = 1;
      if (++now_.month > 12) {
        now_.month = 1;
        ++now_.year;
      }
    }
  }
}

}  // namespace fenq
