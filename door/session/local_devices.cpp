#include "door/session/local_devices.h"

#include <signal.h>

#include "door/session/door_log.h"
#include "door/session/door_options.h"
#include "platform/text/cp437_utf8.h"
#include "platform/text/printable_text.h"
#include "platform/write_all.h"

namespace fenq {

std::string CommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

Console ConsoleFor(std::string_view commandTail) {
  return StdioRequested(commandTail) ? Console::None : Console::OnStandardIo;
}

LocalDevices::LocalDevices(Console console, int inFd, int outFd, int messageFd)
    : mode_(console == Console::OnStandardIo ? inFd : -1), messageFd_(messageFd) {
  // A door never stops for job control: stopped, it would hold its node. The
  // console is raw, so the sysop's Ctrl-Z sends nothing anyway; with the
  // signal ignored, curses also leaves it alone instead of catching it
  // around every redraw (two system calls a draw). The sysop's shell gets
  // the default back.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  tstpSet_ = sigaction(SIGTSTP, &ignore, &oldTstp_) == 0;
  // The renderer notes the terminal's modes as it finds them (so it hands
  // back cooked ones), then the keyboard goes raw.
  // The guard has read the modes of standard input already: where that is
  // no terminal (a host's /dev/null), there is no console to look for.
  if (console == Console::OnStandardIo && mode_.isTerminal()) {
    std::string problem;
    if (auto renderer = ConsoleRenderer::OpenIfTerminal(inFd, outFd, &problem))
      console_ = std::move(renderer);  // it gives the terminal's modes back around the sysop's shell
    else if (!problem.empty())
      // The caller's game goes on; the sysop reads why the screen stays
      // blank (said while the terminal is still as it was found).
      (void)WriteAll(messageFd_, "The local console is not shown: " + PrintableText(problem) + ".\n");
  }
  if (mode_.isTerminal()) {
    // A crash skips the destructors: the console gets its modes back anyway.
    emergencySlot_ = RegisterEmergencyRestore(inFd, &mode_.original(), -1);
    InstallCrashHandlers();
    // A console's renderer has made the keyboard raw already, from the same
    // modes (three ioctl calls each time).
    if (!console_) mode_.MakeRaw();
    keyboard_ = std::make_unique<TerminalKeyboard>(inFd);
  } else {
    // No console, or not a terminal (a file, /dev/null): nothing to type
    // on, nothing to wait for.
    keyboard_ = std::make_unique<NoKeyboard>();
  }
}

LocalDevices::~LocalDevices() {
  // The console is drawn at the door's waits; its last words came after the
  // last wait.
  if (console_) console_->Render(screen_);
  console_.reset();
  mode_.Restore();
  if (tstpSet_) sigaction(SIGTSTP, &oldTstp_, nullptr);
  if (emergencySlot_ >= 0) UnregisterEmergencyRestore(emergencySlot_);
  if (!afterExit_.empty()) {
    std::string text = Cp437LinesToUtf8(afterExit_);
    if (text.back() != '\n') text += '\n';
    (void)WriteAll(messageFd_, text);
  }
}

void LocalDevices::Attach(DoorSession& s) {
  s.devices.clock = &clock_;
  s.devices.random = &random_;
  s.devices.screen = &screen_;
  s.devices.keyboard = keyboard_.get();
  s.devices.renderer = console_.get();
  s.devices.serial = &serial_;
  s.devices.lines = &lines_;
  s.devices.signals = signals_.installed() ? &signals_ : nullptr;
  s.devices.sysop = &sysop_;
  s.setup.logFile = kDoorLogName;  // in the door's folder, the current directory
  s.setup.doorFolder = ".";
}

}  // namespace fenq
