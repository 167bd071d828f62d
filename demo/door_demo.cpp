// door_demo: the smallest whole door. It starts as every door does, greets
// the caller in colour, waits at the Press-any-key prompt and returns, which
// closes the door: the closing text, the drop file written back, the line
// handed back. The end-to-end tests play it (tests/demo/door_demo_e2e_test.cpp).
#include "door/door.h"
#include "platform/signal_events.h"

namespace {

using namespace fenq;

// The door itself, from its start-up to its end.
void RunDemo(DoorSession& s) {
  s.setup.statusMode = true;  // the sysop's status rows 23-25
  StartDoor(s);               // the command line, the drop file, the caller's line
  s.setup.doorName = "Door Demo";
  s.setup.doorVersion = "1.0";
  ClearScreen(s);
  DoorPrint(s, "@X0EDemo door for @X0F@USER@@X0E.", {.colour = kYellow, .lineFeeds = 1});
  DoorPrint(s, "@X0CRed @X0AGreen @X09Blue", {.colour = kLightGrey, .lineFeeds = 2});
  s.term.commandWord = "PRESS";
  DoorCommand(s);
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: a host's SIGTERM or SIGHUP from the first moment
  // on ends the door in order.
  CatchHangupSignals();
  DoorSession s;
  s.setup.commandTail = CommandTail(argc, argv);
  LocalDevices local(ConsoleFor(s.setup.commandTail));
  local.Attach(s);
  local.ShowAfterExit(RunSession(s, [&] { RunDemo(s); }));
  return 0;
}
