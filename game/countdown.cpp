#include "game/countdown.h"

#include <string>

#include "door/door.h"
#include "game/game_text.h"
#include "platform/clock.h"

namespace fenq {

namespace {
constexpr double kAnswerWindow = 30;
}  // namespace

bool TickCountdown(DoorSession& s, GameState& g) {
  const Clock& clock = *s.devices.clock;
  LocalTime now = clock.Now();
  double monotonic = clock.MonotonicSeconds();

  g.LastSecond = g.CurrentSecond;
  g.CurrentSecond = static_cast<float>(now.second);
  // The wrap from 59 to 0 is no step up, so it draws no block.
  if (g.CurrentSecond > g.LastSecond) DoorPrint(s, std::string(1, kFullBlock), {.colour = kYellow});
  if (!g.AnswerDeadline) {
    g.AnswerDeadline = (now.second + 30) % 60;
    g.DeadlineSetAt = monotonic;
  }
  if (now.second == *g.AnswerDeadline) return true;
  // A poll that comes late (the system was busy past the deadline second)
  // must not leave the question running until that second comes round
  // again. Measured on the monotonic clock: the time of day may be stepped.
  return monotonic - g.DeadlineSetAt >= kAnswerWindow;
}

}  // namespace fenq
