#pragma once
// DOOR.SYS: its lines into the session and back.
#include <string>
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

// Take and Format as drop_file_layouts.h says.
std::string TakeDoorSys(DoorSession& s, std::string_view bytes);
std::string FormatDoorSys(const DoorSession& s, float minutesLeft);

}  // namespace fenq
