#pragma once
// DOOR32.SYS: its lines into the session (never written back).
#include <string>
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

// Take as drop_file_layouts.h says.
std::string TakeDoor32(DoorSession& s, std::string_view bytes);

}  // namespace fenq
