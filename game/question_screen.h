#pragma once
// The screen of one question: its subject, its answers and the counters.
#include <string>

#include "door/door.h"
#include "game/game_state.h"

namespace fenq {

// The question screen for g.current, ending with the cursor where the
// time-out bar grows.
void ShowQuestion(DoorSession& s, GameState& g);

// Indent of the episode line: the title (blanks trimmed, L characters) and
// its "Episode: " label centred, never below 0.
int EpisodeIndent(int trimmedLength);

// "@X1BCorrect:@X1B  0          @X1BIn-Correct:@X1B 0..." for the counters.
std::string CounterLine(const GameState& g);

}  // namespace fenq
