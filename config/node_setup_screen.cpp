#include "config/node_setup_screen.h"

#include <string>
#include <string_view>

#include "config/config_menu.h"
#include "config/config_state.h"
#include "config/field_editor.h"

namespace fenq {

namespace {

constexpr std::string_view kPathLabel = "Drop file path & name :";
constexpr std::string_view kExitLabel = " Exit Node Setup ";
constexpr std::string_view kPathPrompt = "Drop file location & name ";
constexpr int kPathColumn = 33;
// Below the prompt row, free on this screen: what to do with a path that
// did not fit.
constexpr int kTooLongRow = 23;

void ClearTooLong(TextScreen& t) {
  t.SetColor(7, 0);
  t.WriteAt(kTooLongRow, 1, std::string(79, ' '));
}

// The field keeps the 40 characters of its record; a longer path, as many
// hosts' are, goes to the door through fenqnode's command line.
void ShowTooLong(ConfigState& s) {
  TextScreen& t = s.screen;
  const std::string text = "Only " + std::to_string(kDropFilePathWidth) +
                           " characters fit: for a longer path run fenqnode " + std::to_string(s.NodeNumber) +
                           " --drop-file PATH";
  t.SetColor(12, 0);
  t.WriteAt(kTooLongRow, (80 - static_cast<int>(text.size())) / 2 + 1, text);
}

// Centred on the 80 columns; a half column goes to the even side.
int TitleColumn(int length) {
  const int twice = 80 - length;
  int column = twice / 2;
  if (twice % 2 != 0 && column % 2 != 0) ++column;
  return column;
}

void DrawNodePanel(ConfigState& s) {
  TextScreen& t = s.screen;
  t.SetColor(8, 0);
  t.WriteAt(5, 1, std::string(80, '\xB0'));
  const std::string title = "Node " + std::to_string(s.NodeNumber) + " Setup";
  t.SetColor(15, 0);
  t.WriteAt(5, TitleColumn(static_cast<int>(title.size())), title);

  const std::string rule(64, '\xC4');
  t.SetColor(9, 1);
  t.WriteLineAt(6, 8, "\xC9" + rule + "\xBB");
  t.WriteLineAt(7, 8, "\xBA " + std::string(kPathLabel) + std::string(40, ' ') + "\xBA");
  // The stored field as it is, all 40 characters, in the frame's colours.
  t.WriteAt(7, kPathColumn, s.node.DropFilePath);
  t.WriteLineAt(8, 8, "\xBA" + std::string(64, ' ') + "\xBA");
  t.WriteLineAt(9, 8, "\xBA" + std::string(25, ' ') + "Exit Node Setup" + std::string(24, ' ') + "\xBA");
  t.WriteLineAt(10, 8, "\xC8" + rule + "\xBC");

  t.SetColor(8, 0);
  t.WriteAt(12, 1, std::string(22, '\xB0'));
  t.SetColor(14, 0);
  t.Write("[\x11] Previous Node     [\x10] Next Node");

  s.FieldSelection = 1;
  t.SetColor(1, 15);
  t.WriteAt(7, 10, kPathLabel);
  t.SetColor(11, 0);
  t.WriteAt(22, 27, kPathPrompt);
}

}  // namespace

void ShowNode(ConfigState& s) {
  if (s.NodeNumber < kFirstNode) {
    s.NodeNumber = kFirstNode;
    return;
  }
  if (s.NodeNumber > kLastNode) {
    s.NodeNumber = kLastNode;
    return;
  }
  s.node = s.nodeFile.ReadNodeConfig(s.NodeNumber);
  ClearTooLong(s.screen);
  DrawNodePanel(s);
}

void DrawNodeFields(ConfigState& s) {
  TextScreen& t = s.screen;
  t.SetColor(11, 0);
  t.WriteAt(22, 1, std::string(79, ' '));
  if (s.FieldSelection > 2) s.FieldSelection = 1;
  if (s.FieldSelection < 1) s.FieldSelection = 2;
  t.SetColor(9, 1);
  if (s.FieldSelection != 1) t.WriteAt(7, 10, kPathLabel);
  if (s.FieldSelection != 2) t.WriteAt(9, 33, kExitLabel);
  t.SetColor(1, 15);
  if (s.FieldSelection == 1) {
    t.WriteAt(7, 10, kPathLabel);
    t.SetColor(11, 0);
    t.WriteAt(22, 27, kPathPrompt);
  } else {
    t.WriteAt(9, 33, kExitLabel);
  }
}

void EditDropFilePath(ConfigState& s) {
  TextScreen& t = s.screen;
  s.ConfigChanged = true;
  ClearTooLong(t);
  bool cut = false;
  const std::string edited = EditField(t, DropFilePathText(s.node), 7, kPathColumn, 11, kDropFilePathWidth, [&] {
    if (!cut) ShowTooLong(s);
    cut = true;
  });
  // An extended key typed at 39 characters makes 41, cut to 40 below.
  if (!cut && edited.size() > static_cast<std::size_t>(kDropFilePathWidth)) ShowTooLong(s);
  SetDropFilePath(s.node, edited);
  t.SetColor(11, 1);
  t.WriteAt(7, kPathColumn, std::string(40, ' '));
  t.WriteAt(7, kPathColumn, s.node.DropFilePath);
  s.nodeFile.WriteNodeConfig(s.NodeNumber, s.node);
  s.FieldSelection = 2;
  DrawNodeFields(s);
}

void RunNodeSetup(ConfigState& s) {
  TextScreen& t = s.screen;
  s.NodeNumber = 1;
  CloseAllFiles(s);
  s.nodeFile.Open(s.folder);
  ShowNode(s);
  for (;;) {
    KeyString k = t.WaitKey();
    if (k == "4" || Contains(k, 'K')) {
      --s.NodeNumber;
      ShowNode(s);
    }
    if (k == "6" || Contains(k, 'M')) {
      ++s.NodeNumber;
      ShowNode(s);
    }
    if (k == "2" || Contains(k, 'P')) {
      ++s.FieldSelection;
      DrawNodeFields(s);
    }
    if (k == "8" || Contains(k, 'H')) {
      --s.FieldSelection;
      DrawNodeFields(s);
    }
    if (k == std::string(1, key::Enter) && s.FieldSelection == 1) {
      // Emptied so that the exit test below does not fire on the same key.
      k.clear();
      EditDropFilePath(s);
    }
    if ((k == std::string(1, key::Enter) && s.FieldSelection == 2) || k == std::string(1, key::Esc)) {
      ReturnToMenu(s);
      return;
    }
  }
}

}  // namespace fenq
