/*
 * Draws a question from top to bottom, so the order of the prints is the layout of the screen.
 * ShowQuestion takes the question and the counters from the game state and clears the answer
 * deadline on the way. Its last print has no line feed, which leaves the cursor on the bar's line.
 */
#include "game/question_screen.h"

#include <string>

#include "door/door.h"
#include "game/game_header.h"
#include "game/game_text.h"
#include "platform/whole_number.h"

namespace fenq {

// A title of 20 characters gives 53 / 2 = 26.5, so 26; one of 22 gives 25.5, also 26.
int EpisodeIndent(int trimmedLength) {
  // Halves go to the even neighbour, as the PC's rounding did.
  double k = RoundHalfEven((80.0 - (trimmedLength + 7)) / 2.0);
  // A title of 80 gives -3.5, rounded to -4. A negative count would turn into a huge size in the
  // caller's std::string(k, ' ') and throw.
  return k < 0 ? 0 : static_cast<int>(k);
}

std::string CounterLine(const GameState& g) {
  const std::string gap(10, ' ');
  return "@X1BCorrect:@X1B " + FormatNumber(g.CorrectCount) + gap + "@X1BIn-Correct:@X1B" + FormatNumber(g.WrongCount) +
         gap + "@X1BScore:@X1B" + FormatNumber(g.Score);
}

namespace {

void PrintSubjectLine(DoorSession& s, const QuestionRecord& q) {
  if (IsGeneralKnowledge(q)) {
    // The 17 letters behind 31 blanks stand in the middle of 80 columns.
    DoorPrint(s, "@X0E" + std::string(31, ' ') + "General Knowledge", {.colour = kYellow, .lineFeeds = 1});
    return;
  }
  int k = EpisodeIndent(static_cast<int>(TrimSpaces(q.Episode).size()));
  DoorPrint(s, "@X01" + std::string(k, ' ') + "Episode: @X0C" + q.Episode.str().substr(0, 60),
            {.colour = kLightGrey, .lineFeeds = 1});
}

void PrintAnswers(DoorSession& s, const QuestionRecord& q) {
  for (int n = 1; n <= QuestionRecord::kAnswerCount; ++n) {
    // Answers 1 and 2 are always offered; a blank 3, 4 or 5 leaves no line,
    // and the answers after it keep their own numbers.
    if (n > 2 && IsBlankAnswer(q.Answer(n))) continue;
    DoorPrint(s, "@X0D[@X09" + std::to_string(n) + "@X0D] " + q.Answer(n).str(),
              {.colour = kLightGreen, .lineFeeds = 1});
  }
}

}  // namespace

void ShowQuestion(DoorSession& s, GameState& g) {
  const QuestionRecord& q = g.current;
  ShowGameHeader(s);
  std::string counters = CounterLine(g);
  // The string handed over here has to be the one printed next, as its length decides the
  // centring.
  CenterNext(s, counters);
  DoorPrint(s, counters, {.colour = kLightGreen, .lineFeeds = 1});
  const std::string piece(10, kLowerHalfBlock);
  // Eight pieces of 10 make one rule of 80 columns; only the last carries a line feed, so they
  // join up.
  for (int i = 1; i <= 8; ++i) DoorPrint(s, piece, {.colour = kLightBlue, .lineFeeds = i == 8 ? 1 : 0});
  PrintSubjectLine(s, q);
  NewLines(s, 1);
  DoorPrint(s, "@X0B" + q.QuestionText.str(), {.colour = kLightCyan, .lineFeeds = 1});
  PrintAnswers(s, q);
  DoorPrint(s, "@X0D[@X09Q@X0D] Quit Playing", {.colour = kLightGreen, .lineFeeds = 1});
  // A deadline left from an earlier question must not count against this one.
  g.AnswerDeadline.reset();
  NewLines(s, 1);
  DoorPrint(s,
            std::string(24, ' ') + "@X09" + std::string(8, kLowerHalfBlock) + "@X1B Time-Out Bar @X09" +
                std::string(9, kLowerHalfBlock) + "@X01",
            {.colour = kLightGreen, .lineFeeds = 1});
  // The label line above starts after 24 blanks; the bar starts after 25, one column further in.
  DoorPrint(s, std::string(25, ' '), {.colour = kLightGreen});
}

}  // namespace fenq
