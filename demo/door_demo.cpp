// door_demo: the smallest whole door. It starts as every door does, greets
// the caller in colour, waits at the Press-any-key prompt and returns, which
// closes the door: the closing text, the drop file written back, the line
// handed back. The end-to-end tests play it (tests/doorin/door_demo_e2e_test.cpp).
#include "door/door.h"
#include "platform/signal_events.h"

int main(int argc, char** argv) {
  // Before anything else: a host's SIGTERM or SIGHUP from the first moment
  // on ends the door in order.
  fenq::CatchHangupSignals();
  fenq::DoorSession s;
  s.setup.commandTail = fenq::CommandTail(argc, argv);
  fenq::LocalDevices local(fenq::ConsoleFor(s.setup.commandTail));
  local.Attach(s);
  local.ShowAfterExit(fenq::RunSession(s, [&] {
    s.setup.statusMode = true;
    fenq::StartDoor(s);
    s.setup.doorName = "Door Demo";
    s.setup.doorVersion = "1.0";
    fenq::ClearScreen(s);
    fenq::DoorPrint(s, "@X0EDemo door for @X0F@USER@@X0E.", 0, 1, 14);
    fenq::DoorPrint(s, "@X0CRed @X0AGreen @X09Blue", 0, 2, 7);
    s.term.commandWord = "PRESS";
    fenq::DoorCommand(s);
  }));
  return 0;
}
