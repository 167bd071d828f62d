#pragma once
#include <string_view>

#include "door/door_session.h"

namespace fenq {

// Opens the caller's line for the session, or ends the program with a message.
void OpenSerialLine(DoorSession& s, std::string_view irqOption, std::string_view addrOption);

}  // namespace fenq
