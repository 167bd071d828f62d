#pragma once
// The game: one timed question after another until the caller presses Q.
#include "door/door.h"
#include "game/game_state.h"

namespace fenq {

// Needs g.questions open with at least one whole record. Ends in the score
// table and QuitGame; never returns.
[[noreturn]] void PlayGame(DoorSession& s, GameState& g);

}  // namespace fenq
