#pragma once
// The whole run of the game, from start-up to the way out.
#include <string>

#include "door/session/door_session.h"
#include "game/game_state.h"

namespace fenq {

// The whole run of fenqtrv after the door's devices are set up: start-up,
// title screen, main menu. Ends only by throwing SessionEnded.
[[noreturn]] void RunFenqTrivia(DoorSession& s, GameState& g);

// The whole run as main() needs it: RunFenqTrivia, and whatever ended it.
// The orderly end gives its message (empty but for a start-up failure);
// any other exception closes the door as well as it can (CloseAfterFailure)
// and gives the reason. Never throws.
std::string RunFenqTriviaToTheEnd(DoorSession& s, GameState& g) noexcept;

}  // namespace fenq
