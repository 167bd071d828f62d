#pragma once
// The door library as a door uses it: this header is all a door includes of
// door/ (demo/door_demo.cpp is a whole door in one file).
//
// A door's main() builds the real devices, hands them to the session and
// runs the door through the one runner:
//
//   int main(int argc, char** argv) {
//     fenq::CatchHangupSignals();  // platform/signal_events.h, first of all
//     fenq::DoorSession s;
//     s.setup.commandTail = fenq::CommandTail(argc, argv);
//     fenq::LocalDevices local(fenq::ConsoleFor(s.setup.commandTail));
//     local.Attach(s);
//     local.ShowAfterExit(fenq::RunSession(s, [&] {
//       s.setup.statusMode = true;  // the sysop's status rows 23-25
//       fenq::StartDoor(s);         // command line, door configuration, drop file, the line
//       s.setup.doorName = "My Door";
//       ... the door's screens ...
//     }));
//     return 0;
//   }
//
// The session record (door/record/door_session.h) holds the caller
// (s.caller: the name, the time granted), the setup (s.setup: the board's
// name) and the time left (s.time). Everything shown goes to the caller and
// to the local screen at once: DoorPrint (text with @X colour codes and
// @MACROS@, in a PrintStyle), PrintText, ClearScreen, CenterNext, NewLines
// (door/terminal/output.h, prompts.h); a "More" or "Press any key" prompt is
// DoorCommand with commandWord "MORE" or "PRESS". The door's own waiting
// loops poll GetKey (door/terminal/input.h), which waits up to the clock's
// next second and watches the time limit and the inactivity limit.
//
// The door never ends itself with exit(): the session ends when the door
// returns from RunSession's body or calls CloseDoor (the caller quits), or
// when anything the library finds raises an EndRequest (the carrier lost, a
// host's signal, the time up, no key for too long, the sysop's F8). Each
// unwinds to RunSession, which shows why, runs the closing text
// (s.closing), writes the drop file back and hands the line back, once.
// LogEvent puts a line of the door's own in the sysop's log.
#include "door/basic/basic_number.h"
#include "door/record/door_session.h"
#include "door/record/session_end.h"
#include "door/record/session_log.h"
#include "door/session/ask_name.h"
#include "door/session/close_door.h"
#include "door/session/local_devices.h"
#include "door/session/start_door.h"
#include "door/terminal/input.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"
