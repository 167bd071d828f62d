#pragma once
// Time of day and date, behind one interface; the tests' FakeClock
// (tests/support/fakes/fake_clock.h) is its fake twin.
#include <poll.h>

#include <ctime>
#include <string>

namespace fenq {

struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int microsecond = 0;
};

// The fields of a broken-down time (localtime_r, gmtime_r) with the
// microseconds given; a leap second counts as the minute's 59th.
LocalTime LocalTimeOf(const std::tm& tm, int microsecond);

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

}  // namespace fenq
