#include "platform/signal_events.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace fenq {

namespace {

// The signal that came last, 0 while none has: the one flag the handler sets.
volatile sig_atomic_t gLastSignal = 0;
volatile sig_atomic_t gActive = 0;
// Set by CatchHangupSignals: the next SignalEvents keeps what came before it.
volatile sig_atomic_t gCaughtEarly = 0;
int gPipe[2] = {-1, -1};

void OnSignal(int sig) {
  int savedErrno = errno;
  gLastSignal = sig;
  char byte = 1;
  // Non-blocking: a full pipe already says what this byte would say.
  if (gPipe[1] >= 0) (void)!write(gPipe[1], &byte, 1);
  errno = savedErrno;
}

struct EmergencyEntry {
  volatile sig_atomic_t used;
  int fd;
  int flags;
  bool hasSettings;
  termios settings;
};
EmergencyEntry gEmergency[kEmergencySlots];

void InstallHangupHandlers(struct sigaction* oldHup, struct sigaction* oldTerm) {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  // No SA_RESTART: a blocked poll() must wake up and see the event.
  sa.sa_flags = 0;
  sigaction(SIGHUP, &sa, oldHup);
  sigaction(SIGTERM, &sa, oldTerm);
}

void OnCrash(int sig) {
  RunEmergencyRestore();
  // SA_RESETHAND has put the default action back; SA_NODEFER lets it fire now.
  raise(sig);
}

}  // namespace

SignalEvents::SignalEvents() {
  if (gActive) return;
  if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  if (!gCaughtEarly) gLastSignal = 0;
  // After CatchHangupSignals the handlers are these already, and stay when
  // this goes, as they would if it put back the ones it found.
  restoreHandlers_ = !gCaughtEarly;
  gCaughtEarly = 0;
  if (restoreHandlers_) InstallHangupHandlers(&oldHup_, &oldTerm_);
  gActive = 1;
  installed_ = true;
  // A signal caught before the pipe was there wakes the first wait too.
  char byte = 1;
  if (gLastSignal != 0) (void)!write(gPipe[1], &byte, 1);
}

SignalEvents::~SignalEvents() {
  if (!installed_) return;
  if (restoreHandlers_) {
    sigaction(SIGHUP, &oldHup_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
  }
  int r = gPipe[0], w = gPipe[1];
  gPipe[0] = gPipe[1] = -1;
  close(r);
  close(w);
  gActive = 0;
}

void CatchHangupSignals() {
  gCaughtEarly = 1;
  InstallHangupHandlers(nullptr, nullptr);
  sigset_t hangups;
  sigemptyset(&hangups);
  sigaddset(&hangups, SIGHUP);
  sigaddset(&hangups, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &hangups, nullptr);
}

int SignalEvents::fd() const { return installed_ ? gPipe[0] : -1; }

bool SignalEvents::Pending() {
  // The flag alone answers the usual "no": no system call. Only once a
  // signal has come is the pipe emptied, so a loop that waits on goes on
  // blocking instead of waking at once every time.
  if (!installed_ || gLastSignal == 0) return false;
  char buf[64];
  while (read(gPipe[0], buf, sizeof buf) > 0) {
  }
  return true;
}

int SignalEvents::LastSignal() const { return installed_ ? static_cast<int>(gLastSignal) : 0; }

int RegisterEmergencyRestore(int fd, const termios* settings, int flags) {
  for (int i = 0; i < kEmergencySlots; ++i) {
    EmergencyEntry& e = gEmergency[i];
    if (e.used) continue;
    e.fd = fd;
    e.flags = flags;
    e.hasSettings = settings != nullptr;
    if (settings) e.settings = *settings;
    e.used = 1;  // last: a handler never sees a half-filled entry
    return i;
  }
  return -1;
}

void UnregisterEmergencyRestore(int slot) {
  if (slot >= 0 && slot < kEmergencySlots) gEmergency[slot].used = 0;
}

void RunEmergencyRestore() {
  for (EmergencyEntry& e : gEmergency) {
    if (!e.used) continue;
    if (e.hasSettings) tcsetattr(e.fd, TCSANOW, &e.settings);
    if (e.flags >= 0) fcntl(e.fd, F_SETFL, e.flags);
  }
}

void InstallCrashHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnCrash;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND | SA_NODEFER;
  static constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
  for (int sig : kCrashSignals) sigaction(sig, &sa, nullptr);
}

}  // namespace fenq
