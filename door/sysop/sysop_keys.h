#pragma once
#include <string>
#include <string_view>

#include "door/session/door_session.h"

namespace fenq {

// deadline: the inactivity deadline of InputLine, on the count of
// WholeSecondsCount (door/session/session_clock.h); may be moved.
void SysopKey(DoorSession& s, std::string_view key, double& deadline);
// Starts a chat at once and serves it until the sysop ends it with ESC.
void RunChat(DoorSession& s);
void ChatWordWrap(DoorSession& s);
void EraseBackTo(DoorSession& s, int column);
// F5: the sysop's command shell on the local console (nothing happens when
// there is no local console); moves deadline on by the inactivity limit.
void RunDosShell(DoorSession& s, double& deadline);
// The shell the sysop gets: COMSPEC, else SHELL, else /bin/sh.
std::string CommandInterpreterPath();
// The local screen's 4000 bytes kept in DS40.BSV while the shell runs.
void SaveScreen(DoorSession& s);
void RestoreScreen(DoorSession& s);

}  // namespace fenq
