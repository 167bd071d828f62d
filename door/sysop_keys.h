#pragma once
#include <string_view>

#include "door/door_session.h"

namespace fenq {

// deadline: the inactivity deadline of InputLine (seconds since midnight); may be moved.
void SysopKey(DoorSession& s, std::string_view key, double& deadline);
void RunChat(DoorSession& s);
void ChatWordWrap(DoorSession& s);
void EraseBackTo(DoorSession& s, int column);
void SaveScreen(DoorSession& s);
void RestoreScreen(DoorSession& s);

}  // namespace fenq
