#pragma once
// CALLINFO.BBS: its lines into the session and back.
#include <string>
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

// Take and Format as drop_file_layouts.h says.
std::string TakeCallInfo(DoorSession& s, std::string_view bytes);
std::string FormatCallInfo(const DoorSession& s, float minutesLeft);

}  // namespace fenq
