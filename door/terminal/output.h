#pragma once
// Colour-coded output, mirrored to the caller and the local screen. Output
// for the caller is queued on the line and leaves at the door's next wait;
// the local screen model changes at once and the console shows it at that
// wait (door/terminal/door_wait.h).
#include <string>
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

void DoorPrint(DoorSession& s, std::string_view text, float beep, float lineFeeds, float colour);
void PrintText(DoorSession& s, std::string_view text, float lineFeeds);
void PrintCoded(DoorSession& s, std::string_view text);
// Returns the sequence for the caller ("" in plain mode, unchanged for -5).
std::string SetColor(DoorSession& s, float foreground, float background);
std::string AnsiColor(float foreground, float background);
int AnsiColorNumber(float pcColour);
std::string StripColorCodes(DoorSession& s, std::string_view text);
void CenterNext(DoorSession& s, std::string_view text);
int CenterPad(DoorSession& s);
void ClearScreen(DoorSession& s);
void GotoXY(DoorSession& s, float row, float column);
void SendRemote(DoorSession& s, std::string_view text);
void Beep(DoorSession& s);
std::string TrimSpaces(std::string_view text);
// Shows text exactly as given on both sides: no codes, no macros.
void PrintLiteral(DoorSession& s, std::string_view text);

}  // namespace fenq
