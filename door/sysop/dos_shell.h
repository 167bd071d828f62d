#pragma once
// The sysop's command shell on the local console, with the screen kept while it runs.
#include <string>

#include "door/record/door_session.h"

namespace fenq {

// F5: the sysop's command shell on the local console (nothing happens when
// there is no local console), for a door started with SHELL; moves
// deadline on by the inactivity limit. Without SHELL the local screen says
// how to allow it.
void RunDosShell(DoorSession& s, double& deadline);
// The shell the sysop gets: COMSPEC, else SHELL, else /bin/sh.
std::string CommandInterpreterPath();
// The local screen's 4000 bytes kept in DS40.BSV while the shell runs.
void SaveScreen(DoorSession& s);
void RestoreScreen(DoorSession& s);

}  // namespace fenq
