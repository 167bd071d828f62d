// fenqtrv: the trivia door. main() only builds the real devices, hands them
// to the session and runs the game; the door ends by unwinding to here.
#include "door/session/door_session.h"
#include "door/session/local_devices.h"
#include "door/session/session_end.h"
#include "game/fenqtrv_help.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "platform/program_info.h"

int main(int argc, char** argv) {
  if (auto code = fenq::AnswerHelpOrVersion(argc, argv, "fenqtrv", fenq::kFenqtrvHelp)) return *code;
  fenq::DoorSession s;
  s.commandTail = fenq::CommandTail(argc, argv);
  // With STDIO the caller is on standard input and output: no console there.
  fenq::LocalDevices local(fenq::ConsoleFor(s.commandTail));
  local.Attach(s);
  fenq::GameState g;
  try {
    fenq::RunFenqTrivia(s, g);
  } catch (const fenq::SessionEnded& end) {
    local.ShowAfterExit(end.message);
  }
  return 0;
}
