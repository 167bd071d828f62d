/*
 * Runs the questions in one loop: draw a record, show it, poll clock and keyboard until a key or
 * the deadline, then judge and score. The counters in GameState carry over from question to
 * question. Q leaves the loop through SaveScore, ShowTopTen and QuitGame.
 */
#include "game/play_game.h"

#include <string>

#include "door/door.h"
#include "game/countdown.h"
#include "game/game_header.h"
#include "game/question_screen.h"
#include "game/quit_game.h"
#include "game/score_table.h"

namespace fenq {

namespace {

enum class Verdict { Correct, Wrong, TimedOut };

void ShowVerdict(DoorSession& s, Verdict v) {
  ClearScreen(s);
  ShowGameHeader(s);
  NewLines(s, 3);
  switch (v) {
    case Verdict::Correct:
      DoorPrint(s, std::string(32, ' ') + "@X4F -= CORRECT =- @X01", {.colour = kLightGreen, .lineFeeds = 1});
      break;
    case Verdict::Wrong:
      DoorPrint(s, std::string(31, ' ') + "@X4F -= IN-CORRECT =- @X01", {.colour = kLightGreen, .lineFeeds = 1});
      break;
    case Verdict::TimedOut:
      DoorPrint(s, std::string(31, ' ') + "@X4F -= TIMED OUT =- @X01", {.colour = kLightGreen, .lineFeeds = 1});
      break;
  }
}

bool IsQuitKey(const std::string& key) { return key == "Q" || key == "q"; }

}  // namespace

void PlayGame(DoorSession& s, GameState& g) {
  for (;;) {
    g.current = PickQuestion(s, g.questions);
    ShowQuestion(s, g);
    g.answer = "";
    bool timedOut = false;
    for (;;) {
      if (TickCountdown(s, g)) {
        timedOut = true;
        break;
      }
      // GetKey waits a moment for a key, never past the next clock second.
      g.answer = GetKey(s);
      // A key ends the wait without another look at the clock, so it counts even if the deadline
      // came meanwhile.
      if (!g.answer.empty()) break;
    }

    Verdict v;
    if (timedOut) {
      v = Verdict::TimedOut;
      // Counted here because the tally after the verdict handles only Correct and Wrong.
      g.WrongCount += 1;
    } else if (g.answer == CorrectKey(g.current)) {
      v = Verdict::Correct;
    } else if (IsQuitKey(g.answer)) {
      SaveScore(s, g);
      ShowTopTen(s, g);
      QuitGame(s, g);  // the table ends the run after a game
    } else {
      // Any other key is final; the question gives no second try.
      v = Verdict::Wrong;
    }
    ShowVerdict(s, v);
    // With CurrentSecond at 45, a right answer adds 20 + 45 = 65 points.
    if (v == Verdict::Correct) {
      // The bonus is the seconds field of the poll before the key, 0-59.
      g.Score += 20 + g.CurrentSecond;
      g.CorrectCount += 1;
    } else if (v == Verdict::Wrong) {
      g.WrongCount += 1;
    }
    DelaySeconds(s, 2);
  }
}

}  // namespace fenq
