#pragma once
// The game's screens and its way through them: title, main menu, the game,
// the top-ten table, and the way out.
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

// Clears the screen and draws the light-cyan-on-blue title bar; the cursor
// ends at the start of the second line.
void ShowGameHeader(DoorSession& s);

void RunTitleScreen(DoorSession& s);
[[noreturn]] void RunMainMenu(DoorSession& s, GameState& g);

// Back to the BBS: closes the game's files, clears the screen and closes the
// door with the game's credit line.
[[noreturn]] void QuitGame(DoorSession& s, GameState& g);

}  // namespace fenq
