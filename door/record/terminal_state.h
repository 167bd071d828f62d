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
  // PC colours: 0-15 foreground (16-31 blinking), 0-7 background.
  int inputColor = 0;  // typed text is echoed in it
  int textColor = 0;
  int textBackground = 0;
  int inactivitySeconds = 0;    // no key for this long at a prompt ends it
  std::string allowedChars;     // InputLine takes these keys alone
  int singleKeyLength = 0;      // the maxLength of InputLine that takes one key
  bool promptAnswered = false;  // the prompt erases its own line: no line feed
  int centerColumn = 0;         // CenterNext's column for the next print, 0 none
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
