#include "game/main_menu.h"

#include <string>

#include "door/door.h"
#include "game/game_header.h"
#include "game/game_text.h"
#include "game/play_game.h"
#include "game/quit_game.h"
#include "game/score_table.h"
#include "platform/text/ascii_case.h"

namespace fenq {

namespace {

void DrawMainMenu(DoorSession& s) {
  ShowGameHeader(s);
  NewLines(s, 1);
  DoorPrint(s, "@X09" + std::string(22, kLowerHalfBlock), {.colour = kLightBlue, .lineFeeds = 1});
  DoorPrint(s, "@X0D[@X091@X0D] @X0DSee Scores", {.colour = kLightGreen, .lineFeeds = 1});
  DoorPrint(s, "@X0D[@X092@X0D] @X0DPlay Trivia", {.colour = kLightGreen, .lineFeeds = 1});
  DoorPrint(s, "@X0D[@X09Q@X0D] @X0DQuit Game", {.colour = kLightGreen, .lineFeeds = 1});
  DoorPrint(s, "@X09" + std::string(22, kUpperHalfBlock), {.colour = kLightBlue});
}

// A file with no whole record would leave the draw looking for ever; the
// caller is told and goes back to the menu instead.
void ShowNoQuestions(DoorSession& s) {
  ShowGameHeader(s);
  NewLines(s, 3);
  std::string text = "@X0C Sorry, no trivia questions are available right now. @X01";
  CenterNext(s, text);
  DoorPrint(s, text, {.colour = kLightGreen, .lineFeeds = 1});
  NewLines(s, 1);
  PrintText(s, "@WAIT@", 0);
}

// The caller hears only that there are no questions; the log says why.
void LogNoQuestions(DoorSession& s, const QuestionFile& qf) {
  const std::string name = "question file " + qf.file.path().string();
  if (!qf.file.isOpen())
    LogEvent(s, name + " cannot be opened: " + qf.file.error());
  else
    LogEvent(s, name + " holds no whole question (" + std::to_string(qf.file.SizeBytes()) + " bytes)");
}

}  // namespace

void RunMainMenu(DoorSession& s, GameState& g) {
  for (;;) {
    DrawMainMenu(s);
    g.MenuChoice = "";
    for (bool redraw = false; !redraw;) {
      g.MenuChoice = GetKey(s);
      if (g.MenuChoice == "1") {
        g.ScoresFromMenu = 1;
        ShowTopTen(s, g);  // comes back here only when asked from the menu
        redraw = true;
      } else if (g.MenuChoice == "2") {
        g.MenuChoice = "";
        CloseAllFiles(g);
        OpenQuestionFile(g.questions);
        if (g.questions.HasQuestions()) PlayGame(s, g);  // never returns
        LogNoQuestions(s, g.questions);
        CloseAllFiles(g);
        ShowNoQuestions(s);
        redraw = true;
      } else if (AsciiUpper(g.MenuChoice) == "Q") {
        QuitGame(s, g);
      }
      // Any other key, or none, changes nothing and shows nothing.
    }
  }
}

}  // namespace fenq
