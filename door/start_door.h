#pragma once
#include <string>
#include <string_view>

#include "door/door_session.h"

namespace fenq {

// Reads s.commandTail; fills the session or throws SessionEnded.
void StartDoor(DoorSession& s);
float FileExists(std::string_view name);
std::string CutRange(std::string_view text, float from, float to);
void DefineLocalWindow(DoorSession& s, int window, int top, int left, int bottom, int right);

}  // namespace fenq
