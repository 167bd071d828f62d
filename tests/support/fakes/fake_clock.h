#pragma once
// The clock of tests: its time moves only when the test, or a wait of the
// code under test, moves it, so a wait of minutes runs at once.
#include <poll.h>

#include <functional>

#include "platform/clock.h"

namespace fenq {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(LocalTime start = {}) : now_(start) {}
  LocalTime Now() const override { return now_; }
  double MonotonicSeconds() const override { return static_cast<double>(monotonic_) / 1e6; }
  void WaitForFds(const int*, int, int timeoutMs) override;
  void WaitForEvents(pollfd* fds, int count, int timeoutMs) override;
  // For tests whose keys come at scripted times: a wait then ends when the
  // next one falls due (seconds since midnight), as a real poll ends when a
  // key arrives. A due time not ahead of the clock is ignored.
  void WakeWhenDue(std::function<double()> nextDue) { nextDue_ = std::move(nextDue); }
  // Set and SetTimeOfDay step the time of day alone, as a clock that is set
  // does; the monotonic clock goes on unmoved.
  void Set(LocalTime t) { now_ = t; }
  void SetTimeOfDay(int hour, int minute, int second, int microsecond = 0);
  // Time passing: both clocks move on.
  void AdvanceSeconds(double seconds) { AdvanceMicros(static_cast<long long>(seconds * 1e6)); }
  void AdvanceMicros(long long micros);
  // The monotonic clock alone (time passing while the time of day is held).
  void AdvanceMonotonicMicros(long long micros) { monotonic_ += micros < 0 ? 0 : micros; }
  long long waitedMicros() const { return waited_; }

 private:
  LocalTime now_;
  long long monotonic_ = 0;  // microseconds
  long long waited_ = 0;
  std::function<double()> nextDue_;
};

}  // namespace fenq
