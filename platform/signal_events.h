#pragma once
// Signals as events of the waiting loop. A handler only sets a flag and
// writes one byte to a self-pipe; the loop polls fd() and asks Pending().
#include <termios.h>

#include <csignal>

namespace fenq {

// SIGHUP (the terminal or the BBS hung up) and SIGTERM (the host wants the
// node back). One instance at a time; the destructor puts the previous
// handlers back.
class SignalEvents {
 public:
  SignalEvents();
  ~SignalEvents();
  SignalEvents(const SignalEvents&) = delete;
  SignalEvents& operator=(const SignalEvents&) = delete;

  // False when the handlers could not be installed (another instance lives).
  bool installed() const { return installed_; }
  // Readable once a signal has come; Pending() empties it again, so a loop
  // that keeps waiting afterwards does not wake at once every time.
  int fd() const;
  // True once SIGHUP or SIGTERM has arrived (stays true). Reads the flag the
  // handler sets; costs a system call only after a signal.
  bool Pending();
  // The signal that came last, 0 when none.
  int LastSignal() const;

 private:
  bool installed_ = false;
  bool restoreHandlers_ = false;  // this put the handlers in, over oldHup_ and oldTerm_
  struct sigaction oldHup_ {};
  struct sigaction oldTerm_ {};
};

// For the first line of main(): puts the SIGHUP and SIGTERM handlers in at
// once, and unblocks the two signals should the program have been started
// with them blocked (a host that starts doors from a thread that blocks
// them). A signal from then on is kept for the SignalEvents made later, so a
// host's hang-up in the first moment ends the program in order.
void CatchHangupSignals();

// The crash path. A crash signal skips every destructor, so a tty left in
// raw mode (or a port left non-blocking) would stay so for the BBS and the
// sysop's shell. Registered states are put back with tcsetattr/fcntl alone,
// then the signal is raised again with its default action.
constexpr int kEmergencySlots = 4;

// Remembers fd's settings to restore on a crash; flags < 0 leaves the file
// status flags alone. Returns the slot, -1 when the table is full.
int RegisterEmergencyRestore(int fd, const termios* settings, int flags);
void UnregisterEmergencyRestore(int slot);
// Installs the handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT.
void InstallCrashHandlers();
// Puts back every registered state. Async-signal-safe.
void RunEmergencyRestore();

}  // namespace fenq
