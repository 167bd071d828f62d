// fenqtrv: the trivia door. main() only builds the real devices, hands them
// to the session and runs the game; the door ends by unwinding to here.
#include "door/door.h"
#include "game/fenqtrv_help.h"
#include "game/game_entry.h"
#include "game/game_state.h"
#include "platform/core_dumps.h"
#include "platform/program_info.h"
#include "platform/signal_events.h"

int main(int argc, char** argv) {
  // Before anything else: a host's SIGTERM or SIGHUP from the first moment
  // on ends the door in order, never by the signal; and a crash leaves no
  // core file with the callers' secrets in it.
  fenq::CatchHangupSignals();
  fenq::ForbidCoreDumps();
  if (auto code = fenq::AnswerHelpOrVersion(argc, argv, "fenqtrv", fenq::kFenqtrvHelp)) return *code;
  fenq::DoorSession s;
  s.setup.commandTail = fenq::CommandTail(argc, argv);
  // With STDIO the caller is on standard input and output: no console there.
  fenq::LocalDevices local(fenq::ConsoleFor(s.setup.commandTail));
  local.Attach(s);
  fenq::GameState g;
  local.ShowAfterExit(fenq::RunFenqTriviaToTheEnd(s, g));
  return 0;
}
