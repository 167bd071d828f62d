#pragma once
// Time of day and date, behind one interface with a real and a fake twin.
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

  double SecondsSinceMidnight() const;  // with the fraction, like a PC's timer
  std::string TimeHHMM() const;         // "HH:MM"
  std::string DateMMDDYYYY() const;     // "MM-DD-YYYY"
  int SecondsField() const;             // 0-59
};

class RealClock final : public Clock {
 public:
  LocalTime Now() const override;
  void WaitForFds(const int* fds, int count, int timeoutMs) override;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(LocalTime start = {}) : now_(start) {}
  LocalTime Now() const override { return now_; }
  void WaitForFds(const int*, int, int timeoutMs) override;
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
  std::function<double()> nextDue_;
};

}  // namespace fenq
