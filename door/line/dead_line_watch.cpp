#include "door/line/dead_line_watch.h"

#include "platform/clock.h"

namespace fenq {

void DeadLineWatch::Watch() {
  if (dead_) return;
  if (Unsent() == 0) {
    waiting_ = false;
    return;
  }
  std::uint64_t taken = Taken();
  double now = clock_.MonotonicSeconds();
  double gap = now - lookedAt_;
  lookedAt_ = now;
  if (waiting_ && gap > kLongestLookGapSeconds) movedAt_ += gap;
  if (!waiting_ || taken != takenSeen_) {
    waiting_ = true;
    takenSeen_ = taken;
    movedAt_ = now;
    return;
  }
  if (now - movedAt_ >= kDeadAfterSeconds) dead_ = true;
}

bool DeadLineWatch::Carrier() {
  Watch();
  return !dead_ && LineFilter::Carrier();
}

void DeadLineWatch::Wake(short readEvents, short writeEvents) {
  LineFilter::Wake(readEvents, writeEvents);
  Watch();
}

}  // namespace fenq
