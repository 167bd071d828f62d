/*
 * Keeps a colour pair and a cursor counted from 1, and puts text cell by cell into the ScreenModel
 * it was given. Writing changes the model only; polling for a key and pausing call Present first,
 * which passes the model to the renderer if there is one. Cursor moves end in SyncCursor, except
 * in NewLine, whose callers do it once they are done.
 */
#include "config/text_screen.h"

#include <algorithm>
#include <cctype>

#include "platform/clock.h"
#include "platform/console/console_renderer.h"
#include "platform/console/keyboard.h"
#include "platform/console/screen_model.h"

namespace fenq {

TextScreen::TextScreen(const ConfigDevices& devices) : devices_(devices) { SyncCursor(); }

void TextScreen::Clear() {
  devices_.screen->ClearAll(CellAttribute(foreground_, background_));
  row_ = 1;
  column_ = 1;
  SyncCursor();
}

void TextScreen::SetColor(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

void TextScreen::SetForeground(int foreground) { foreground_ = foreground; }

void TextScreen::Locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
  SyncCursor();
}

void TextScreen::NewLine() {
  column_ = 1;
  if (row_ < kRows) {
    ++row_;
    return;
  }
  // Past the bottom row the whole screen moves up one row, as on the PC.
  ScreenModel& m = *devices_.screen;
  // Rows are copied from the top down, so each one is read before it is overwritten.
  for (int r = 1; r < kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      const Cell below = m.At(r + 1, c);
      m.Put(r, c, below.ch, below.attr);
    }
  for (int c = 1; c <= kColumns; ++c) m.Put(kRows, c, ' ', CellAttribute(foreground_, background_));
}

void TextScreen::Write(std::string_view text) {
  const std::uint8_t attr = CellAttribute(foreground_, background_);
  for (unsigned char ch : text) {
    // The wrap comes only with a further glyph: 80 characters from column 1 leave column_ at 81 on
    // the same row, so filling the bottom row with Write does not scroll.
    if (column_ > kColumns) NewLine();
    devices_.screen->Put(row_, column_, ch, attr);
    ++column_;
  }
  SyncCursor();
}

void TextScreen::WriteLine(std::string_view text) {
  Write(text);
  NewLine();
  SyncCursor();
}

void TextScreen::WriteAt(int row, int column, std::string_view text) {
  Locate(row, column);
  Write(text);
}

void TextScreen::WriteLineAt(int row, int column, std::string_view text) {
  Locate(row, column);
  WriteLine(text);
}

// A pending wrap, column_ at 81, reaches the model as column 80.
void TextScreen::SyncCursor() { devices_.screen->Locate(row_, std::min(column_, kColumns)); }

void TextScreen::Present() {
  if (devices_.renderer != nullptr) devices_.renderer->Render(*devices_.screen);
}

KeyString TextScreen::PollKey() {
  Present();
  return devices_.keyboard->PollKey();
}

KeyString TextScreen::WaitKey() {
  for (;;) {
    KeyString k = PollKey();
    if (!k.empty()) return k;
    int fd = devices_.keyboard->fd();
    // The wait is bounded, so the loop can come round without a key; it then presents and polls
    // again.
    devices_.clock->WaitForFds(&fd, 1, kKeyWaitMs);
  }
}

void TextScreen::Pause() {
  Present();
  devices_.clock->WaitForFds(nullptr, 0, kPauseMs);
}

KeyString UpperKey(const KeyString& k) {
  KeyString out = k;
  // std::toupper is undefined for a negative char, which bytes above 127 can be, hence the cast.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace fenq
