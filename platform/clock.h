#pragma once
// Time of day and date, behind one interface with a real and a fake twin.
#include <poll.h>

#include <functional>
#include <string>

namespace fenq {

struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int microsecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() const = 0;
  // Blocks until one of fds is readable or timeoutMs passes. The fake clock
  // advances its time instead, so waiting loops run instantly in tests.
  virtual void WaitForFds(const int* fds, int count, int timeoutMs) = 0;
  // The same wait with poll()'s own records: each entry names its events
  // and gets back what came (revents). The fake clock reports nothing and
  // advances its time, as WaitForFds does. By default the entries that wait
  // for input are handed to WaitForFds and report nothing.
  virtual void WaitForEvents(pollfd* fds, int count, int timeoutMs);
  // Seconds on a clock that only moves forward, whatever is done to the
  // time of day (an NTP step, the change to or from summer time): for
  // measuring how long something has lasted. By default the time of day.
  virtual double MonotonicSeconds() const;

  double SecondsSinceMidnight() const;  // with the fraction, like a PC's timer
  std::string TimeHHMM() const;         // "HH:MM"
  std::string DateMMDDYYYY() const;     // "MM-DD-YYYY"
  int SecondsField() const;             // 0-59
};

class RealClock final : public Clock {
 public:
  LocalTime Now() const override;
  void WaitForFds(const int* fds, int count, int timeoutMs) override;
  void WaitForEvents(pollfd* fds, int count, int timeoutMs) override;
  double MonotonicSeconds() const override;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(LocalTime start = {}) : now_(start) {}
  LocalTime Now() const override { return now_; }
  void WaitForFds(const int*, int, int timeoutMs) override;
  void WaitForEvents(pollfd* fds, int count, int timeoutMs) override;
  // Moves with every advance and wait, not with Set or SetTimeOfDay, which
  // stand for a step of the time of day.
  double MonotonicSeconds() const override { return static_cast<double>(monotonic_) / 1e6; }
  // For tests whose keys come at scripted times: a wait then ends when the
  // next one falls due (seconds since midnight), as a real poll ends when a
  // key arrives. A due time not ahead of the clock is ignored.
  void WakeWhenDue(std::function<double()> nextDue) { nextDue_ = std::move(nextDue); }
  void Set(LocalTime t) { now_ = t; }
  void SetTimeOfDay(int hour, int minute, int second, int microsecond = 0);
  void AdvanceSeconds(double seconds) { AdvanceMicros(static_cast<long long>(seconds * 1e6)); }
  void AdvanceMicros(long long micros);
  long long waitedMicros() const { return waited_; }

 private:
  LocalTime now_;
  long long waited_ = 0;
  long long monotonic_ = 0;
  std::function<double()> nextDue_;
};

}  // namespace fenq
