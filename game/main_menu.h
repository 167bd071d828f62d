#pragma once
// The main menu: play, the top-ten table, or back to the BBS.
#include "door/door.h"
#include "game/game_state.h"

namespace fenq {

// Shows the menu and runs each choice; ends only by leaving the door.
[[noreturn]] void RunMainMenu(DoorSession& s, GameState& g);

}  // namespace fenq
