#pragma once
// What the terminal operations keep between calls: the colours in force, the
// input's rules and result, the local screen's window, what the console and
// the status rows last showed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console/screen_model.h"

namespace fenq {

struct TerminalState {
  std::int16_t currentWindow = 0;  // the local window in use: 1 main, 2 status
  float inputColor = 0;
  float textColor = 0;
  float textBackground = 0;
  float inactivitySeconds = 0;
  std::string allowedChars;
  float singleKeyLength = 0;
  float promptAnswered = 0;
  float centerColumn = 0;
  // The waits for a key count inactivity from here (WholeSecondsCount): the
  // last key either side gave, or the first such wait. -1 until then.
  double keyIdleSince = -1;
  // The screen model's generation the console last showed: the console is
  // drawn at a wait only when the model has changed since.
  std::uint64_t localShownGeneration = ~std::uint64_t{0};
  // What the status rows were last drawn from, and the cells drawn
  // (door/terminal/status_line.cpp).
  std::string statusLineInputs;
  std::vector<Cell> statusLineCells;
  std::string inputText;
  std::string commandWord;
  std::string commandArgument;
  std::string commandResult;
};

}  // namespace fenq
