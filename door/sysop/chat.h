#pragma once
// The sysop's chat with the caller, inside InputLine's wait or on its own.
#include "door/record/door_session.h"
#include "door/terminal/input_line.h"

namespace fenq {

void StartChat(DoorSession& s, InputLineState& st);
void EndChat(DoorSession& s, InputLineState& st);

// Starts a chat at once and serves it until the sysop ends it with ESC.
void RunChat(DoorSession& s);
void ChatWordWrap(DoorSession& s);
void EraseBackTo(DoorSession& s, int column);

}  // namespace fenq
