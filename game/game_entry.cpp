#include "door/terminal/output.h"
#include "door/session/start_door.h"
#include "game/game_flow.h"
#include "game/game_text.h"

namespace fenq {

void RunFenqTrivia(DoorSession& s, GameState& g) {
  s.statusMode = 1;  // main window rows 1-22, the sysop's status lines below
  StartDoor(s);
  // The door's own start-up fills in its defaults first; the game's name
  // and version go in after it.
  s.doorName = GameTitle;
  s.doorVersion = GameVersion;
  ClearScreen(s);
  CloseAllFiles(g);
  RunTitleScreen(s);
  RunMainMenu(s, g);
}

}  // namespace fenq
