#pragma once
// What the game keeps for the whole run, beside the door's session record.
// main() owns it with the session; nothing here is global.
#include <optional>
#include <string>

#include "game/question_file.h"
#include "game/question_record.h"
#include "platform/dos_file.h"

namespace fenq {

struct GameState {
  // Main menu.
  std::string MenuChoice;
  int ScoresFromMenu = 0;  // 1 while the table is shown at the caller's request

  // The run's counters; a run holds at most one game, so they never reset.
  float CorrectCount = 0;
  float WrongCount = 0;
  float Score = 0;

  // Countdown of the question on screen.
  float CurrentSecond = 0;
  float LastSecond = 0;
  std::optional<int> AnswerDeadline;  // seconds value 0-59; unset when shown
  // The monotonic clock at the poll that set the deadline: a poll that comes
  // late still sees that the window has gone by, and a step of the time of
  // day (NTP, the sysop) does not end it early.
  double DeadlineSetAt = 0;

  QuestionRecord current;
  std::string answer;

  // The files the game may have open; CloseAllFiles closes both.
  QuestionFile questions;
  RecordFile scores;
};

inline void CloseAllFiles(GameState& g) {
  g.questions.file.Close();
  g.questions.QuestionCount = 0;
  g.scores.Close();
}

}  // namespace fenq
