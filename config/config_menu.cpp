#include "config/config_menu.h"

#include "config/config_files.h"
#include "config/config_state.h"
#include "config/credit_line.h"
#include "config/documentation.h"
#include "config/node_setup_screen.h"
#include "config/save_prompt.h"
#include "config/site_info_screen.h"
#include "config/title_screen.h"

namespace fenq {

void ReturnToMenu(ConfigState& s) {
  ShowTitleScreen(s);
  s.MenuSelection = 1;
  DrawMenuBar(s, 1);
}

void ShowExitScreen(ConfigState& s) {
  TextScreen& t = s.screen;
  t.SetColor(1, 0);
  t.Clear();
  t.Locate(4, 5);
  for (const ExitPiece& piece : kExitCreditLine) {
    t.SetColor(piece.colour, 0);
    t.Write(piece.text);
  }
  t.SetColor(7, 0);
  t.Locate(20, 1);
  t.Present();
}

std::string ExitCreditLineText() {
  // PC colour numbers to ANSI ones: the PC counts blue, green, cyan, red;
  // ANSI red, green, yellow, blue.
  static constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // The bright colours 8-15 as the bright foregrounds 90-97, not as bold.
  std::string text;
  for (const ExitPiece& piece : kExitCreditLine) {
    text += "\x1b[" + std::to_string((piece.colour & 8 ? 90 : 30) + kAnsiOfPc[piece.colour & 7]) + "m";
    text += piece.text;
  }
  return text + "\x1b[0m\n";
}

void RunExitSequence(ConfigState& s) {
  if (s.ConfigChanged) {
    ShowTitleScreen(s);
    if (AskSaveConfig(s) == "Y") {
      CloseAllFiles(s);
      SaveSiteConfig(s.folder, s.site);
    }
  }
  ShowExitScreen(s);
}

void RunConfigMenu(ConfigState& s) {
  TextScreen& t = s.screen;
  const CreditColours colours{13, 11, 3, 1};
  for (;;) {
    // A key typed ahead while a screen was drawn is dropped here.
    t.PollKey();
    const KeyString k = AnimateCreditLine(t, kMenuCreditLine, colours, "", 18, 10);
    if (k == "4") MoveMenuSelection(s, -1);
    if (k == "6") MoveMenuSelection(s, +1);
    // Containment tests: the typed capitals K and M move as Left and Right do.
    if (Contains(k, 'K')) MoveMenuSelection(s, -1);
    if (Contains(k, 'M')) MoveMenuSelection(s, +1);
    if (k != std::string(1, key::Enter)) continue;
    switch (s.MenuSelection) {
      case 1: RunSiteInfo(s); break;
      case 2: RunNodeSetup(s); break;
      case 3:
        ShowDocumentation(s);
        ReturnToMenu(s);
        break;
      default: RunExitSequence(s); return;
    }
  }
}

void RunConfigUtility(ConfigState& s) {
  s.site = LoadSiteConfig(s.folder);
  ShowTitleScreen(s);
  s.MenuSelection = 1;
  DrawMenuBar(s, 1);
  RunConfigMenu(s);
  CloseAllFiles(s);
}

}  // namespace fenq
