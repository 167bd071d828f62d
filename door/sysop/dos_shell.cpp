#include "door/sysop/dos_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "door/record/session_log.h"
#include "door/sysop/port_hold.h"
#include "door/sysop/sysop_keys.h"
#include "door/sysop/sysop_log.h"
#include "door/terminal/door_wait.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"
#include "door/terminal/session_clock.h"
#include "platform/console/console_renderer.h"
#include "platform/console/keyboard.h"
#include "platform/console/screen_model.h"
#include "platform/dos_file.h"
#include "platform/own_file.h"

namespace fenq {

namespace {

constexpr const char* kScreenFile = "DS40.BSV";
constexpr const char* kShellIsOff = "F5: the sysop's shell is off. Start the door with SHELL to allow it.";

// While the shell runs, Ctrl-C and Ctrl-\ at its prompt are meant for it, not
// for the door waiting behind it.
class IgnoreTerminalSignals {
 public:
  IgnoreTerminalSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt_);
    sigaction(SIGQUIT, &ignore, &oldQuit_);
  }
  ~IgnoreTerminalSignals() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGQUIT, &oldQuit_, nullptr);
  }
  IgnoreTerminalSignals(const IgnoreTerminalSignals&) = delete;
  IgnoreTerminalSignals& operator=(const IgnoreTerminalSignals&) = delete;

 private:
  struct sigaction oldInt_ {};
  struct sigaction oldQuit_ {};
};

[[noreturn]] void ExecInChild(const std::string& path) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGHUP, SIGTERM}) signal(sig, SIG_DFL);
  // Only the console's standard fds go to the shell: never the caller's line.
  if (close_range(3, ~0U, 0) != 0)
    for (int fd = 3; fd < 1024; ++fd) close(fd);
  // The path is run as it is: no shell parses it, so blanks or ";" in it
  // name a file and never a second command.
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  execv(path.c_str(), argv);
  const char* why = std::strerror(errno);
  std::string message = "Cannot start " + path + ": " + why + "\r\n";
  ssize_t ignored = write(2, message.data(), message.size());
  (void)ignored;
  _exit(127);
}

// A job-control shell may leave its own process group in charge of the
// terminal; the door takes it back so its reads and writes are not stopped.
void TakeTerminalBack(int fd) {
  if (fd < 0 || !isatty(fd) || tcgetpgrp(fd) == getpgrp()) return;
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGTTOU, &ignore, &old);
  tcsetpgrp(fd, getpgrp());
  sigaction(SIGTTOU, &old, nullptr);
}

void RunCommandInterpreter(DoorSession& s) {
  std::string path = CommandInterpreterPath();
  // The console shows the door's last words before the shell takes it.
  PresentLocal(s);
  s.devices.renderer->Suspend();
  {
    IgnoreTerminalSignals quiet;
    pid_t child = fork();
    if (child == 0) ExecInChild(path);
    if (child > 0) {
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  TakeTerminalBack(s.devices.keyboard ? s.devices.keyboard->fd() : -1);
  s.devices.renderer->Resume();
}

void TellTheShellIsOff(DoorSession& s) {
  ScreenModel* screen = s.devices.screen;
  std::uint8_t attribute = screen ? screen->attribute() : 0;
  LocalColor(s, 14, 0);
  LocalPrint(s, "", 1);
  LocalPrint(s, kShellIsOff, 1);
  if (screen) screen->SetAttribute(attribute);
}

}  // namespace

std::string CommandInterpreterPath() {
  for (const char* name : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "/bin/sh";
}

void SaveScreen(DoorSession& s) {
  if (!s.devices.screen) return;
  // A link in the file's place is followed only to a regular file (then
  // replaced there), never created through.
  std::filesystem::path file;
  std::string why;
  if (!ResolveOwnFile(kScreenFile, file, &why)) {
    LogEvent(s, std::string("screen not kept for the shell: ") + kScreenFile + ": " + why);
    return;
  }
  ReplaceFileAtomically(file, s.devices.screen->Save());
}

void RestoreScreen(DoorSession& s) {
  std::filesystem::path file;
  if (!ResolveOwnFile(kScreenFile, file)) return;
  std::string bytes;
  // The screen model is not touched by the shell, so a file that could not be
  // kept costs nothing: the console is redrawn from the model anyway.
  if (ReadWholeFile(file, bytes) && bytes.size() == 4000 && s.devices.screen) s.devices.screen->Restore(bytes);
  // The door's own file goes again; a sysop's link and the file it leads
  // to stay.
  std::error_code ec;
  if (file == ResolveCaseInsensitive(kScreenFile)) std::filesystem::remove(file, ec);
}

void RunDosShell(DoorSession& s, double& deadline) {
  // Only the sysop at the console can have a shell, and only on it: with no
  // console, or with the caller's line on the door's own standard I/O,
  // there is none to give.
  if (s.devices.renderer == nullptr || s.setup.stdioLine) return;
  // The door cannot tell the sysop's own terminal from a host's pty that a
  // caller types on (a host that runs the door on the caller's pty with a
  // drop file that says the caller is local, and no STDIO): the shell is
  // there only for a door started with SHELL. Otherwise the key says so on
  // the local screen alone, and starts nothing.
  if (!s.setup.shellAllowed) {
    TellTheShellIsOff(s);
    LogShellRefused(s);
    return;
  }
  NewLines(s, 2);
  DoorPrint(s, "Sysop has exited to DOS, please wait...", {.colour = kLightCyan, .lineFeeds = 1});
  SaveScreen(s);
  HoldSerialPort(s, true);
  LogShell(s, true);
  RunCommandInterpreter(s);
  LogShell(s, false);
  HoldSerialPort(s, false);
  RestoreScreen(s);
  NewLines(s, 2);
  DoorPrint(s, "Thank you for waiting!", {.colour = kLightCyan, .lineFeeds = 1});
  deadline = WholeSecondsCount(*s.devices.clock) + s.term.inactivitySeconds;
}

}  // namespace fenq
