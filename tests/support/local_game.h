#pragma once
// One game of fenqtrv played on the local console, as a sysop plays it, from
// the title screen to the last key: any key past the title, 2 for a game,
// each answer with its verdict and the next question, Q, and a key past the
// top-ten table. The caller then looks at the exit code and the files.
#include <functional>
#include <string>
#include <vector>

#include "tests/support/pty_harness.h"

namespace fenq::test {

struct LocalAnswer {
  std::string key;
  bool right;
};

struct LocalGame {
  std::vector<LocalAnswer> answers;  // none: Q at the first question
  // Checks at each stop, run once its screen is up (empty: none).
  std::function<void(const VtScreen&)> atTitle, atFirstQuestion, atTopTen;
};

// Fails the calling test (use ASSERT_NO_FATAL_FAILURE) when a screen does
// not come; after each verdict the counters must show every answer so far.
void PlayLocalGame(ConsoleSession& door, const LocalGame& game);

}  // namespace fenq::test
