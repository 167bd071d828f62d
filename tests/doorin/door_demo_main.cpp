// A small door for the end-to-end tests: it starts like the game does, shows
// a coloured text, waits at the Press-any-key prompt and closes the door.
#include "door/record/door_session.h"
#include "door/session/close_door.h"
#include "door/session/local_devices.h"
#include "door/session/start_door.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"

int main(int argc, char** argv) {
  fenq::DoorSession s;
  s.setup.commandTail = fenq::CommandTail(argc, argv);
  fenq::LocalDevices local(fenq::ConsoleFor(s.setup.commandTail));
  local.Attach(s);
  s.setup.statusMode = 1;
  local.ShowAfterExit(fenq::RunSession(s, [&] {
    fenq::StartDoor(s);
    s.setup.doorName = "Door Demo";
    s.setup.doorVersion = "1.0";
    fenq::ClearScreen(s);
    fenq::DoorPrint(s, "@X0EDemo door for @X0F@USER@@X0E.", 0, 1, 14);
    fenq::DoorPrint(s, "@X0CRed @X0AGreen @X09Blue", 0, 2, 7);
    s.term.commandWord = "PRESS";
    fenq::DoorCommand(s);
    fenq::CloseDoor(s);
  }));
  return 0;
}
