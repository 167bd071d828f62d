#pragma once
// The sysop's keys on the local console while the door waits for the caller.
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

// deadline: the inactivity deadline of InputLine, on the count of
// WholeSecondsCount (door/terminal/session_clock.h); may be moved.
void SysopKey(DoorSession& s, std::string_view key, double& deadline);

}  // namespace fenq
