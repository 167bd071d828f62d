/*
 * Carries out the local half of printing on the screen model, going through CurrentWindow each
 * time so that output lands in the window s.term.currentWindow names. Without a screen the writes
 * do nothing.
 */
#include "door/terminal/local_screen.h"

#include <cmath>
#include <string>

#include "door/terminal/output.h"
#include "platform/console/console_renderer.h"
#include "platform/console/screen_model.h"

namespace fenq {

namespace {

ScreenModel* CurrentWindow(DoorSession& s) {
  ScreenModel* screen = s.devices.screen;
  if (screen && screen->currentWindow() != s.term.currentWindow) screen->SelectWindow(s.term.currentWindow);
  return screen;
}

}  // namespace

std::uint8_t PcAttribute(int foreground, int background) {
  int fg = foreground;
  int bg = background;
  // Foreground 20 on background 1 blinks: 20 becomes 4, and the result is 0x10 | 0x04 | 0x80 =
  // 0x94.
  bool blink = fg >= 16 && fg <= 31;
  if (blink) fg -= 16;
  return static_cast<std::uint8_t>(((bg & 0x0F) << 4) | (fg & 0x0F) | (blink ? 0x80 : 0));
}

void LocalWrite(DoorSession& s, std::string_view text) {
  ScreenModel* screen = CurrentWindow(s);
  if (!screen || text.empty()) return;
  int bells = screen->bellCount;
  screen->Print(text);
  // The count is only compared for a change, so several bells in one text ring the console once.
  if (screen->bellCount != bells && s.devices.renderer) s.devices.renderer->Bell();
}

int LocalCursorColumn(DoorSession& s) {
  ScreenModel* screen = CurrentWindow(s);
  // Column 1 stands in when there is no screen, so the wrap test at column 79 cannot fire.
  return screen ? screen->cursorColumn() : 1;
}

void LocalPrint(DoorSession& s, std::string_view text, int newline) {
  LocalWrite(s, text);
  if (newline == 1) LocalWrite(s, "\r\n");
}

void LocalColor(DoorSession& s, int foreground, int background) {
  if (ScreenModel* screen = CurrentWindow(s)) screen->SetAttribute(PcAttribute(foreground, background));
}

void LocalLocate(DoorSession& s, int row, int column) {
  if (ScreenModel* screen = CurrentWindow(s)) screen->Locate(row, column);
}

}  // namespace fenq
