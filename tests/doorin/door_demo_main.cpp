// A small door for the end-to-end tests: it starts like the game does, shows
// a coloured text, waits at the Press-any-key prompt and closes the door.
#include "door/session/close_door.h"
#include "door/session/door_session.h"
#include "door/session/local_devices.h"
#include "door/session/start_door.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"

int main(int argc, char** argv) {
  fenq::DoorSession s;
  s.commandTail = fenq::CommandTail(argc, argv);
  fenq::LocalDevices local(fenq::ConsoleFor(s.commandTail));
  local.Attach(s);
  s.statusMode = 1;
  local.ShowAfterExit(fenq::RunSession(s, [&] {
    fenq::StartDoor(s);
    s.doorName = "Door Demo";
    s.doorVersion = "1.0";
    fenq::ClearScreen(s);
    fenq::DoorPrint(s, "@X0EDemo door for @X0F@USER@@X0E.", 0, 1, 14);
    fenq::DoorPrint(s, "@X0CRed @X0AGreen @X09Blue", 0, 2, 7);
    s.commandWord = "PRESS";
    fenq::DoorCommand(s);
    fenq::CloseDoor(s);
  }));
  return 0;
}
