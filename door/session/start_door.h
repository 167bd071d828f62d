#pragma once
#include <string>
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

// Reads s.setup.commandTail; fills the session or throws EndRequest.
void StartDoor(DoorSession& s);
// The part of StartDoor before the local login or the drop-file reader:
// windows, command line, door configuration file, interface, options and
// session defaults. Throws EndRequest (after its message) on a failure.
void PrepareDoorSession(DoorSession& s);
float FileExists(std::string_view name);
std::string CutRange(std::string_view text, float from, float to);
void DefineLocalWindow(DoorSession& s, int window, int top, int left, int bottom, int right);

}  // namespace fenq
