#pragma once
// A line that takes nothing at all for a minute is a dead line: a caller's
// terminal that stopped reading, a modem holding CTS, a connection nobody
// closed. The door's output then waits for ever and the node is held, so
// this stage reports the carrier gone and the session ends as after a
// carrier loss, with the drop file written back. Only a line with output
// waiting can be dead: an idle caller is the inactivity limit's business.
// So is a line that stays over the bound of what may wait for the caller
// (door/line/back_pressure.h) for a minute: one that takes a byte now and
// then, too slowly to let the caller's keys in again, holds the node as
// surely. An honest slow line is under the bound again within seconds, since
// nothing more is queued once the caller's keys wait.
// The time counts while the door waits on the line, which it does at least
// once a second; a longer stretch without a look (the sysop's shell holds
// the port) is left out, since the door kept the line from moving then.
#include <cstdint>

#include "door/line/line_filter.h"

namespace fenq {

class Clock;

class DeadLineWatch final : public LineFilter {
 public:
  static constexpr double kDeadAfterSeconds = 60;
  static constexpr double kLongestLookGapSeconds = 5;

  DeadLineWatch(RemoteLine& inner, const Clock& clock) : LineFilter(inner), clock_(clock) {}

  bool Carrier() override;
  void Wake(short readEvents, short writeEvents) override;

  bool dead() const { return dead_; }

 private:
  void Watch();

  const Clock& clock_;
  bool waiting_ = false;  // output was waiting when last looked at
  std::uint64_t takenSeen_ = 0;
  double movedAt_ = 0;  // monotonic seconds: output began to wait, or the line last took some
  bool over_ = false;   // more than the bound was waiting when last looked at
  double overSince_ = 0;
  double lookedAt_ = 0;
  bool dead_ = false;
};

}  // namespace fenq
