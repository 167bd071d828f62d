#pragma once
// The local half of the door's output: the windows of the BBS machine's
// screen model and the console that shows it. The operations on both sides
// are in door/terminal/output.h.
#include <cstdint>
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

// PC text attribute of a colour pair: background * 16 + foreground; a
// foreground of 16-31 (or a background of 8-15) sets the blink bit.
std::uint8_t PcAttribute(int foreground, int background);

// Writes to the window currentWindow. The console shows it at the door's
// next wait (PresentLocal), so a screen of many prints is drawn once. A bell
// in the text rings the console at once.
void LocalWrite(DoorSession& s, std::string_view text);
// 1-based column of the cursor of the window currentWindow.
int LocalCursorColumn(DoorSession& s);

// The local screen alone, never the caller: text, colour and cursor.
void LocalPrint(DoorSession& s, std::string_view text, int newline);
void LocalColor(DoorSession& s, int foreground, int background);
void LocalLocate(DoorSession& s, int row, int column);

}  // namespace fenq
