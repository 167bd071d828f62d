#pragma once
// PCBOARD.SYS, the binary record of PCBoard 14 and of PCBoard 12: its bytes
// into the session and back.
#include <string>
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

// Take and Format as drop_file_layouts.h says.
std::string TakePcbBinary14(DoorSession& s, std::string_view bytes);
std::string TakePcbBinary12(DoorSession& s, std::string_view bytes);
std::string FormatPcbBinary14(const DoorSession& s);
std::string FormatPcbBinary12(const DoorSession& s, float minutesLeft);

}  // namespace fenq
