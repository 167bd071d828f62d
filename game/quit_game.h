#pragma once
// The way back to the BBS.
#include "door/door.h"
#include "game/game_state.h"

namespace fenq {

// Back to the BBS: closes the game's files, clears the screen and closes the
// door with the game's credit line.
[[noreturn]] void QuitGame(DoorSession& s, GameState& g);

}  // namespace fenq
