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
  // Seconds on a clock that only ever runs forward at the pace of real time,
  // from an arbitrary start: an NTP step or a sysop setting the time moves
  // Now() but not this. For measuring how long something took.
  virtual double MonotonicSeconds() const = 0;
  // Blocks until one of fds is readable or timeoutMs passes. The fake clock
  // advances its time instead, so waiting loops run instantly in tests.
  virtual void WaitForFds(const int* fds, int count, int timeoutMs) = 0;
  // The same wait with poll()'s own records: each entry names its events
  // and gets back what came (revents). The fake clock reports nothing and
  // advances its time, as WaitForFds does. By default the entries that wait
  // for input are handed to WaitForFds and report nothing.
  virtual void WaitForEvents(pollfd* fds, int count, int timeoutMs);

  double SecondsSinceMidnight() const;  // with the fraction, like a PC's timer
  std::string TimeHHMM() const;         // "HH:MM"
  std::string DateMMDDYYYY() const;     // "MM-DD-YYYY"
  int SecondsField() const;             // 0-59
};

class RealClock final : public Clock {
 public:
  LocalTime Now() const override;
  double MonotonicSeconds() const override;
  void WaitForFds(const int* fds, int count, int timeoutMs) override;
  void WaitForEvents(pollfd* fds, int count, int timeoutMs) override;
};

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
