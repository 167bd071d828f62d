#pragma once
// The top-ten score table: ranking a finished game into it, and showing it.
#include "door/door.h"
#include "game/game_state.h"

namespace fenq {

// Ranks g.Score for s.caller.userName into the score file; tells the caller when
// the score did not rank. The table is shown next (ShowTopTen).
void SaveScore(DoorSession& s, GameState& g);

// Shows the table and waits for a key. Returns to the menu when the caller
// asked for it there (ScoresFromMenu 1); otherwise ends the run (QuitGame).
void ShowTopTen(DoorSession& s, GameState& g);

}  // namespace fenq
