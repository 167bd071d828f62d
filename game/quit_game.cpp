/*
 * Ends the run; the credit line must be set before CloseDoor, which does not return.
 */
#include "game/quit_game.h"

#include "door/door.h"
#include "game/game_text.h"

namespace fenq {

void QuitGame(DoorSession& s, GameState& g) {
  CloseAllFiles(g);
  ClearScreen(s);
  s.closing.line1 = ClosingCreditLine;
  CloseDoor(s);
}

}  // namespace fenq
