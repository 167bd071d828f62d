#pragma once
// The title screen with its menu bar, and the highlight that marks the
// current menu item.
#include <array>
#include <string_view>

namespace fenq {

struct ConfigState;

inline constexpr std::string_view kMenuBar =
    "  Configuration     Node Setup     Documentation                          Exit  ";
inline constexpr std::string_view kTitleText = " FENQTRV Configuration Utility ";
// The line the spark runs over while the menu waits (62 characters).
inline constexpr std::string_view kMenuCreditLine = "Use the arrow keys to choose and press ENTER  *  FENQTRV Setup";

struct MenuItem {
  std::string_view highlight;
  int highlightColumn;
  std::string_view help;
  int helpColumn;
};

inline constexpr std::array<MenuItem, 4> kMenuItems = {{
    {" Configuration ", 2, "Setup configuration file", 28},
    {" Node Setup ", 20, "Setup Nodes", 35},
    {" Documentation ", 35, "Read documentation", 32},
    {" Exit ", 74, "Exit and Save config file", 28},
}};

// The five banner rows of rows 7 to 11, 78 columns each, in block characters.
std::array<std::string, 5> BannerRows();

// Clears and draws the whole title screen with the plain menu bar (no
// highlight, empty help line).
void ShowTitleScreen(ConfigState& s);
// Shows item 1 to 4 as the current one, with its help text on row 22.
void DrawMenuBar(ConfigState& s, int item);
// Raises or lowers MenuSelection by one, wrapping 5 to 1 and 0 to 4, and
// draws the bar.
void MoveMenuSelection(ConfigState& s, int by);

}  // namespace fenq
