#include "game/score_table.h"

#include <string>

#include "door/door.h"
#include "game/game_header.h"
#include "game/game_text.h"
#include "game/quit_game.h"
#include "game/score_file.h"
#include "platform/text/printable_text.h"

namespace fenq {

void SaveScore(DoorSession& s, GameState& g) {
  CloseAllFiles(g);
  OpenScoreFile(g.scores);
  std::string why;
  int rank = RecordScore(g.scores, s.caller.userName, g.Score, &why);
  if (rank > 0) return;
  if (rank == kScoreNotSaved)
    LogEvent(s, "score " + TrimSpaces(FormatNumber(g.Score)) + " of \"" + s.caller.userName + "\" not saved: " + why);
  ClearScreen(s);
  ShowGameHeader(s);
  NewLines(s, 3);
  if (rank == kScoreNotSaved)
    DoorPrint(s, std::string(20, ' ') + "@X0C Sorry, your score could not be saved. @X01",
              {.colour = kLightGreen, .lineFeeds = 1});
  else
    DoorPrint(s, std::string(18, ' ') + "@X0B Sorry You did not rank among the top ten. @X01",
              {.colour = kLightGreen, .lineFeeds = 1});
  DelaySeconds(s, 2);
}

void ShowTopTen(DoorSession& s, GameState& g) {
  CloseAllFiles(g);
  OpenScoreFile(g.scores);
  // Read at once under the lock, so another node's save never waits for
  // this caller to answer the pause.
  TopTen table = ReadTopTen(g.scores);

  ShowGameHeader(s);
  CenterNext(s, TopTenTitle);
  DoorPrint(s, TopTenTitle, {.colour = kLightRed, .lineFeeds = 1});
  DoorPrint(s, TopTenRule, {.colour = kLightGreen, .lineFeeds = 1});
  NewLines(s, 1);
  for (const ScoreRecord& r : table) {
    if (r.PlayerScore <= 0) continue;
    DoorPrint(s, "@X0B", {.colour = kLightMagenta});
    // A caller's name is shown as it is: an "@" in it is no code or macro,
    // and a control byte (in a table written before names were cleaned as
    // they were stored) shows as '?' in its place.
    PrintLiteral(s, PrintableText(r.PlayerName.str()));
    PrintText(s, std::string(10, ' ') + "@X0C" + FormatNumber(r.PlayerScore), 1);
  }
  NewLines(s, 1);
  PrintText(s, "@WAIT@", 0);

  if (g.ScoresFromMenu == 1) {
    g.ScoresFromMenu = 0;
    g.MenuChoice = "";
    return;  // the score file stays open until the next menu choice
  }
  QuitGame(s, g);
}

}  // namespace fenq
