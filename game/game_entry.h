#pragma once
// The whole run of the game, from start-up to the way out.
#include <string>

#include "door/door.h"
#include "game/game_state.h"

namespace fenq {

// The whole run of fenqtrv after the door's devices are set up: start-up,
// title screen, main menu. Ends only by raising an EndRequest
// (door/record/session_end.h).
[[noreturn]] void RunFenqTrivia(DoorSession& s, GameState& g);

// The whole run as main() needs it: RunFenqTrivia through the door's one
// runner (RunSession, door/session/close_door.h), which closes the door for
// whatever ended it and gives the text to show after exit (a start-up
// failure's message, a failure's reason). Never throws.
std::string RunFenqTriviaToTheEnd(DoorSession& s, GameState& g) noexcept;

}  // namespace fenq
