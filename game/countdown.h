#pragma once
// The 30 seconds a question runs, and the bar that shows them.
#include "door/door.h"
#include "game/game_state.h"

namespace fenq {

// One poll of the clock: grows the bar when the second has moved on, sets
// the deadline at the first poll of a question. True when the question has
// timed out.
bool TickCountdown(DoorSession& s, GameState& g);

}  // namespace fenq
