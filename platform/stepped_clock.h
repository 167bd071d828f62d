#pragma once
// A clock whose time moves only when a wait runs out, by the whole wait:
// never while the program works, nor when a key or a line's room ends a wait
// early. Started at a fixed moment, a program driven by the same keys at the
// same points (each sent before the wait it ends runs out) then sees the same
// times of day, and draws the same random numbers from them, on every run.
// It is the door's clock only in a build for the README's pictures
// (FENQ_PICTURES, see local_clock.h); every other build uses RealClock.
#include <poll.h>

#include <cstdint>

#include "platform/clock.h"

namespace fenq {

class SteppedClock : public Clock {
 public:
  explicit SteppedClock(const LocalTime& start);
  LocalTime Now() const override;
  double MonotonicSeconds() const override;
  void WaitForFds(const int* fds, int count, int timeoutMs) override;
  void WaitForEvents(pollfd* fds, int count, int timeoutMs) override;

 private:
  // Waits on fds for real; the time moves by timeoutMs when nothing came.
  void Wait(pollfd* fds, int count, int timeoutMs);

  // The start as milliseconds of a calendar without time zones.
  std::int64_t startMs_;
  std::int64_t elapsedMs_ = 0;
};

}  // namespace fenq
