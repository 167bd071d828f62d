/*
 * Times two things at each look, how long the line has taken nothing and how long the backlog has
 * stayed over kOutputBound; once either reaches a minute, Carrier reports false for good.
 */
#include "door/line/dead_line_watch.h"

#include "door/line/back_pressure.h"
#include "platform/clock.h"

namespace fenq {

void DeadLineWatch::Watch() {
  if (dead_) return;
  std::size_t unsent = Unsent();
  if (unsent == 0) {
    waiting_ = over_ = false;
    return;
  }
  std::uint64_t taken = Taken();
  double now = clock_.MonotonicSeconds();
  double gap = now - lookedAt_;
  lookedAt_ = now;
  // Both start times move forward by the gap, so 20 seconds stalled and then 30 without a look
  // still count as 20.
  if (gap > kLongestLookGapSeconds) {
    if (waiting_) movedAt_ += gap;
    if (over_) overSince_ += gap;
  }
  bool over = unsent > kOutputBound;
  if (over && !over_) overSince_ = now;
  over_ = over;
  if (over_ && now - overSince_ >= kDeadAfterSeconds) dead_ = true;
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
