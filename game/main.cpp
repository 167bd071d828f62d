// fenqtrv: the trivia door. main() only builds the real devices, hands them
// to the session and runs the game; the door ends by unwinding to here.
#include <unistd.h>

#include <memory>
#include <string>

#include "door/door_session.h"
#include "door/session_end.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "platform/clock.h"
#include "platform/console_renderer.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/screen_model.h"
#include "platform/terminal_mode.h"

int main(int argc, char** argv) {
  using namespace fenq;
  // Minimal local devices until the door offers a shared set-up of them.
  RealClock clock;
  RealRandom random;
  ScreenModel screen;
  TerminalModeGuard terminal(STDIN_FILENO);
  terminal.MakeRaw();
  TerminalKeyboard keyboard(STDIN_FILENO);
  std::unique_ptr<ConsoleRenderer> renderer = ConsoleRenderer::OpenIfTerminal(STDIN_FILENO, STDOUT_FILENO);

  DoorSession s;
  s.devices.clock = &clock;
  s.devices.random = &random;
  s.devices.screen = &screen;
  s.devices.keyboard = &keyboard;
  s.devices.renderer = renderer.get();
  for (int i = 1; i < argc; ++i) {
    if (i > 1) s.commandTail += ' ';
    s.commandTail += argv[i];
  }

  GameState g;
  try {
    RunFenqTrivia(s, g);
  } catch (const SessionEnded&) {
  }
  return 0;
}
