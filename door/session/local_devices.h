#pragma once
// The real devices of a door run on this machine: clock, random numbers, the
// local screen shown on the console (when standard input and output are a
// terminal), the local keyboard read from standard input in raw mode, the
// serial driver for the caller's port and the line stack start-up builds on
// it, and SIGHUP/SIGTERM as events.
// Everything it changes on the console is given back as found when it goes,
// also while the sysop's shell has the console, and on a crash signal.
// door/door.h shows a door's main() with them.
#include <signal.h>

#include <memory>
#include <string>
#include <string_view>

#include "door/line/line_stack.h"
#include "door/record/door_session.h"
#include "door/sysop/sysop_console.h"
#include "platform/clock.h"
#include "platform/console/console_renderer.h"
#include "platform/console/keyboard.h"
#include "platform/console/screen_model.h"
#include "platform/console/terminal_mode.h"
#include "platform/local_clock.h"
#include "platform/random.h"
#include "platform/serial/serial_driver.h"
#include "platform/signal_events.h"

namespace fenq {

// Where the sysop's console is. With the STDIO option the caller is on the
// door's standard input and output, so there is no console to take: the
// door runs headless and the caller's keys can never act as the sysop's.
enum class Console { OnStandardIo, None };
Console ConsoleFor(std::string_view commandTail);

// The door's command tail: its arguments joined with blanks, as DOS gave it.
std::string CommandTail(int argc, char** argv);

class LocalDevices {
 public:
  explicit LocalDevices(Console console = Console::OnStandardIo, int inFd = 0, int outFd = 1, int messageFd = 2);
  ~LocalDevices();
  LocalDevices(const LocalDevices&) = delete;
  LocalDevices& operator=(const LocalDevices&) = delete;

  // Hands the devices to the session.
  void Attach(DoorSession& s);
  // Text (code page 437) to write to messageFd once the console has been
  // given back, so a start-up failure stays readable after the program ends.
  void ShowAfterExit(std::string_view text) { afterExit_ = std::string(text); }

  bool hasConsole() const { return console_ != nullptr; }

 private:
  LocalClock clock_;
  RealRandom random_;
  ScreenModel screen_;
  SignalEvents signals_;
  SysopConsole sysop_;
  SerialDriver serial_;
  LineStack lines_;  // rests on serial_, so it goes first
  TerminalModeGuard mode_;
  int emergencySlot_ = -1;
  std::unique_ptr<ConsoleRenderer> console_;
  std::unique_ptr<Keyboard> keyboard_;
  int messageFd_;
  std::string afterExit_;
  struct sigaction oldTstp_ {};
  bool tstpSet_ = false;
};

}  // namespace fenq
