/*
 * Paints the title screen on rows 1 to 21 and marks the current menu item in the bar on row 2,
 * with its help text on row 22. ShowTitleScreen starts from a cleared screen and draws no
 * highlight. DrawMenuBar repaints just the top rows and the help row, so it relies on the rest
 * being there already. MoveMenuSelection wraps MenuSelection before DrawMenuBar uses it as an
 * index.
 */
#include "config/title_screen.h"

#include <string>

#include "config/config_state.h"

namespace fenq {

namespace {

constexpr char kLine = '\xC4';   // ─
constexpr char kShade = '\xB0';  // ░

// The banner drawn with '#' full block, '^' upper half, '_' lower half,
// '[' left half and ']' right half; anything else is a blank.
constexpr std::array<std::string_view, 5> kBannerPattern = {
    "       ######   ######   ##_  ##    ####^    ######   #####_    ##   ##       ",
    "       ##       ##       ###_ ##   ##   ##     ##     ##   ##   ##   ##       ",
    "       #####^   #####^   ##]#_##   ##   ##     ##     #####^    ]#_ _#[       ",
    "       ##       ##       ## ^###   ##  _#^     ##     ## ^#_     ]###[        ",
    "       ##       ######   ##   ##    ^###_#     ##     ##   ##     ^#^         ",
};

char BannerGlyph(char p) {
  switch (p) {
    case '#': return '\xDB';
    case '^': return '\xDF';
    case '_': return '\xDC';
    case '[': return '\xDD';
    case ']': return '\xDE';
    default: return ' ';
  }
}

void ShadeRow(TextScreen& t, int row) {
  t.SetColor(8, 0);
  t.WriteLineAt(row, 1, std::string(80, kShade));
}

void RuleRow(TextScreen& t, int row) {
  t.SetColor(1, 0);
  t.WriteLineAt(row, 1, std::string(80, kLine));
}

}  // namespace

std::array<std::string, 5> BannerRows() {
  std::array<std::string, 5> rows;
  // Each pattern character becomes exactly one glyph, so a row keeps the width of its pattern.
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (char p : kBannerPattern[r]) rows[r].push_back(BannerGlyph(p));
  return rows;
}

void ShowTitleScreen(ConfigState& s) {
  TextScreen& t = s.screen;
  t.SetColor(1, 0);
  t.Clear();
  RuleRow(t, 1);
  t.SetColor(15, 1);
  t.WriteLineAt(2, 1, kMenuBar);
  RuleRow(t, 3);
  for (int row = 4; row <= 6; ++row) ShadeRow(t, row);
  const auto banner = BannerRows();
  // One shade, 78 banner columns and one shade make 80, so the closing WriteLine moves down a
  // single row.
  for (int i = 0; i < 5; ++i) {
    t.SetColor(8, 0);
    t.WriteAt(7 + i, 1, std::string(1, kShade));
    t.SetColor(7, 4);
    t.Write(banner[static_cast<std::size_t>(i)]);
    t.SetColor(8, 0);
    t.WriteLine(std::string(1, kShade));
  }
  for (int row = 12; row <= 14; ++row) ShadeRow(t, row);
  t.SetColor(8, 0);
  // 24 shades, the 31 characters of the title and 25 shades fill the 80 columns; a title of
  // another length needs other counts.
  t.WriteAt(15, 1, std::string(24, kShade));
  t.SetColor(15, 1);
  t.Write(kTitleText);
  t.SetColor(8, 0);
  t.WriteLine(std::string(25, kShade));
  for (int row = 16; row <= 20; ++row) ShadeRow(t, row);
  RuleRow(t, 21);
}

void DrawMenuBar(ConfigState& s, int item) {
  TextScreen& t = s.screen;
  if (item == 1) {
    RuleRow(t, 1);
    RuleRow(t, 3);
  }
  t.SetColor(15, 1);
  // Drawing the whole bar anew removes the old highlight. The new one then covers the item's own
  // text: " Node Setup " at column 20 puts its N on column 21, just where the bar has it.
  t.WriteLineAt(2, 1, kMenuBar);
  // item must be 1 to 4, as the index is not checked.
  const MenuItem& m = kMenuItems[static_cast<std::size_t>(item - 1)];
  t.SetColor(1, 15);
  t.WriteAt(2, m.highlightColumn, m.highlight);
  t.SetColor(11, 0);
  t.WriteAt(22, 1, std::string(80, ' '));
  t.WriteAt(22, m.helpColumn, m.help);
}

void MoveMenuSelection(ConfigState& s, int by) {
  s.MenuSelection += by;
  // A step past either end lands on the opposite end whatever its size: 3 plus 3 gives 1, not 2.
  if (s.MenuSelection > 4) s.MenuSelection = 1;
  if (s.MenuSelection < 1) s.MenuSelection = 4;
  DrawMenuBar(s, s.MenuSelection);
}

}  // namespace fenq
