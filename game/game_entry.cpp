#include "game/game_entry.h"

#include "door/door.h"
#include "game/game_text.h"
#include "game/main_menu.h"
#include "game/score_file.h"
#include "game/title_screen.h"
#include "platform/folder_names.h"

namespace fenq {

void RunFenqTrivia(DoorSession& s, GameState& g) {
  s.setup.statusMode = 1;  // main window rows 1-22, the sysop's status lines below
  {
    // The door's folder is read once for the start's looks and the score
    // table's below.
    FolderNamesAtStart folderNames;
    StartDoor(s);
    // What a save killed before its rename left is cleared now, not at the
    // next save, which may be days away.
    RemoveStaleScoreTemporaries();
  }
  // The door's own start-up fills in its defaults first; the game's name
  // and version go in after it.
  s.setup.doorName = GameTitle;
  s.setup.doorVersion = GameVersion;
  // ASKNAME: the caller's own name, asked with the door's name already on
  // the sysop's status line.
  AskCallerName(s);
  ClearScreen(s);
  CloseAllFiles(g);
  RunTitleScreen(s);
  RunMainMenu(s, g);
}

std::string RunFenqTriviaToTheEnd(DoorSession& s, GameState& g) noexcept {
  return RunSession(s, [&] { RunFenqTrivia(s, g); });
}

}  // namespace fenq
