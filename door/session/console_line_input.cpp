#include "door/session/console_line_input.h"

#include "door/session/close_door.h"
#include "door/terminal/door_wait.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "door/terminal/session_clock.h"
#include "platform/clock.h"
#include "platform/console/keyboard.h"
#include "platform/signal_events.h"

namespace fenq {

std::optional<std::string> ReadConsoleLine(DoorSession& s, double idleSeconds, std::size_t maxLength) {
  Clock& clock = *s.devices.clock;
  Keyboard* keyboard = s.devices.keyboard;
  std::string line;
  double deadline = WholeSecondsCount(clock) + idleSeconds;
  SignalEvents* signals = s.devices.signals;
  for (;;) {
    // The console hung up or the host wants the node back: no session yet.
    if (signals && signals->Pending()) EndProgram(s);
    std::string key = keyboard ? keyboard->PollKey() : "";
    if (key.empty()) {
      if (WholeSecondsCount(clock) >= deadline) return std::nullopt;
      // No line is open yet: this waits on the keyboard and the signals,
      // with the console drawn first.
      WaitForInput(s, WaitSliceMs(clock, kIdleWaitCapMs));
      continue;
    }
    deadline = WholeSecondsCount(clock) + idleSeconds;
    if (key.size() != 1) continue;  // function and cursor keys do nothing here
    unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == 13) {
      LocalPrint(s, "", 1);
      return line;
    }
    if (c == 8) {
      if (!line.empty()) {
        line.pop_back();
        LocalPrint(s, "\b \b", 0);
      }
      continue;
    }
    if (c < 32 || line.size() >= maxLength) continue;
    line.push_back(static_cast<char>(c));
    LocalPrint(s, key, 0);
  }
}

}  // namespace fenq
