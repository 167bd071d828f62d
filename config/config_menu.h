#pragma once
// The utility's skeleton: start-up, the menu loop with its animated credit
// line, the way back from every screen, and the exit.
#include <array>
#include <string>
#include <string_view>

namespace fenq {

struct ConfigState;

struct ExitPiece {
  std::string_view text;
  int colour;
};

// The last screen's line on row 4: the product name in light red, then
// light blue and light cyan in turn.
inline constexpr std::array<ExitPiece, 5> kExitCreditLine = {{
    {"FENQTRV", 12},
    {" Trivia Door", 9},
    {"  *  ", 11},
    {"Configuration Utility", 9},
    {"  *  see you on the board!", 11},
}};

// Loads FQ.CFG, draws the title screen with Configuration highlighted and
// runs the menu until the sysop leaves through Exit.
void RunConfigUtility(ConfigState& s);
// The menu loop; returns only after the exit sequence, when the program is
// to end.
void RunConfigMenu(ConfigState& s);
// What every screen does when it is left: the title screen afresh, with
// Configuration highlighted.
void ReturnToMenu(ConfigState& s);
// The save prompt when something was edited, then the exit screen.
void RunExitSequence(ConfigState& s);
void ShowExitScreen(ConfigState& s);
// The exit screen's credit line as terminal text, in its colours (ANSI),
// the colours reset and a line end after it. main() writes it once the
// terminal is given back: the exit screen itself was drawn on the screen
// that went with the utility.
std::string ExitCreditLineText();

}  // namespace fenq
