#pragma once
// The game: one timed question after another until the caller presses Q.
#include "door/session/door_session.h"
#include "game/game_state.h"

namespace fenq {

// Needs g.questions open with at least one whole record. Ends in the score
// table and QuitGame; never returns.
[[noreturn]] void PlayGame(DoorSession& s, GameState& g);

// The question screen for g.current, ending with the cursor where the
// time-out bar grows.
void ShowQuestion(DoorSession& s, GameState& g);

// One poll of the clock: grows the bar when the second has moved on, sets
// the deadline at the first poll of a question. True when the question has
// timed out.
bool TickCountdown(DoorSession& s, GameState& g);

// Indent of the episode line: the title (blanks trimmed, L characters) and
// its "Episode: " label centred, never below 0.
int EpisodeIndent(int trimmedLength);

// "@X1BCorrect:@X1B  0          @X1BIn-Correct:@X1B 0..." for the counters.
std::string CounterLine(const GameState& g);

}  // namespace fenq
