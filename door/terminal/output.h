#pragma once
// Colour-coded output, mirrored to the caller and the local screen. Output
// for the caller is queued on the line and leaves at the door's next wait;
// the local screen model changes at once and the console shows it at that
// wait (door/terminal/door_wait.h).
#include <string>
#include <string_view>

#include "door/record/door_session.h"
#include "door/terminal/print_style.h"

namespace fenq {

// Prints text (@X codes and macros in it) in style, after the time check
// (door/terminal/time_limit.h), on both sides.
void DoorPrint(DoorSession& s, std::string_view text, const PrintStyle& style);
void PrintText(DoorSession& s, std::string_view text, int lineFeeds);
void PrintCoded(DoorSession& s, std::string_view text);
// Returns the sequence for the caller ("" in plain mode, unchanged for -5).
std::string SetColor(DoorSession& s, int foreground, int background);
std::string AnsiColor(int foreground, int background);
int AnsiColorNumber(int pcColour);
std::string StripColorCodes(DoorSession& s, std::string_view text);
void CenterNext(DoorSession& s, std::string_view text);
int CenterPad(DoorSession& s);
void ClearScreen(DoorSession& s);
void GotoXY(DoorSession& s, int row, int column);
void SendRemote(DoorSession& s, std::string_view text);
void Beep(DoorSession& s);
std::string TrimSpaces(std::string_view text);
// Shows text exactly as given on both sides: no codes, no macros.
void PrintLiteral(DoorSession& s, std::string_view text);

}  // namespace fenq
