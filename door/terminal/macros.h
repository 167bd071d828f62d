#pragma once
#include <string>
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

// token includes both "@"; an unknown token gives "".
std::string ExpandMacro(DoorSession& s, std::string_view token);

}  // namespace fenq
