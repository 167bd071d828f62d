#pragma once
// The clock of a door run on this machine: the real one, except in a build
// for the README's pictures (cmake -DFENQ_PICTURES=ON, which
// scripts/make-pictures makes and no package or install is made from),
// where the time starts at a fixed moment and moves only as the door's
// waits run out, so that the same scripted session draws the same question
// and scores the same points on every run.
#include "platform/clock.h"
#include "platform/stepped_clock.h"

namespace fenq {

#if defined(FENQ_PICTURES)
class LocalClock final : public SteppedClock {
 public:
  // The evening of the pictures' drop file's last call, on the half minute.
  LocalClock() : SteppedClock(LocalTime{2026, 12, 24, 21, 15, 30, 0}) {}
};
#else
using LocalClock = RealClock;
#endif

}  // namespace fenq
