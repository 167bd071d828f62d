#pragma once
// The one record of a running door. main() owns it and hands it by reference
// to every operation of the door and the game; it is never a global. Its
// parts each hold one concern: the devices, what the door was started with,
// the caller's line, the caller as the drop file gave them, the drop file
// kept for the write-back, the time budget, the terminal's state and the
// closing text.
#include <string>

#include "door/dropfiles/caller_record.h"
#include "door/dropfiles/kept_drop_file.h"
#include "door/line/caller_line.h"
#include "door/record/closing_text.h"
#include "door/record/door_setup.h"
#include "door/record/terminal_state.h"
#include "door/record/time_budget.h"

namespace fenq {

class Clock;
class Random;
class Keyboard;
class ConsoleRenderer;
class SerialDriver;
class SignalEvents;
class RemoteLine;
class LineStack;
class SysopDesk;

// The devices a door talks to. Tests hand in fakes; main() the real ones.
// renderer may be null (headless); serial is null until a line is opened.
struct DoorDevices {
  Clock* clock = nullptr;
  Random* random = nullptr;
  ScreenModel* screen = nullptr;
  Keyboard* keyboard = nullptr;
  ConsoleRenderer* renderer = nullptr;
  SerialDriver* serial = nullptr;
  // The caller's line: the top of the line stack (door/line/remote_line.h),
  // or a test's fake. Null until a line is open.
  RemoteLine* line = nullptr;
  // Where start-up builds the line stack once the port is open (it then
  // sets line); null when a test hands in a line of its own.
  LineStack* lines = nullptr;
  // SIGHUP and SIGTERM as events; when one has come, the door ends the
  // session as a lost carrier does (door/terminal/carrier.h). May be null.
  SignalEvents* signals = nullptr;
  // The sysop's chat and keys at the door's prompts (door/terminal/sysop_desk.h);
  // null serves none.
  SysopDesk* sysop = nullptr;
};

struct DoorSession {
  DoorDevices devices;
  DoorSetup setup;
  CallerLine line;
  CallerRecord caller;
  KeptDropFile dropFile;
  TimeBudget time;
  TerminalState term;
  ClosingText closing;
  // Why the session ended, for the log's last line ("" until an event that
  // ends the session says).
  std::string endReason;
};

}  // namespace fenq
