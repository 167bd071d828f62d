#include "platform/console/leave_on_signal.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fenq {

namespace {

// What the handler reads: set before it is armed, so it never sees half.
volatile std::sig_atomic_t gArmed = 0;
int gModeFd = -1, gOutFd = -1;
bool gHasModes = false;
termios gModes{};
char gBytes[LeaveOnSignal::kMaxBytes];
std::size_t gLength = 0;

void OnSignal(int sig) {
  if (gArmed != 0) {
    const int saved = errno;
    std::size_t done = 0;
    while (done < gLength) {
      ssize_t n = write(gOutFd, gBytes + done, gLength - done);
      if (n <= 0 && errno != EINTR) break;
      if (n > 0) done += static_cast<std::size_t>(n);
    }
    if (gHasModes) tcsetattr(gModeFd, TCSANOW, &gModes);
    errno = saved;
  }
  // The handler went back to the default on entry (SA_RESETHAND), and the
  // signal is not held while it runs (SA_NODEFER): this ends the program.
  raise(sig);
}

bool TakeOver(int sig, struct sigaction& old) {
  if (sigaction(sig, nullptr, &old) != 0) return false;
  if ((old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL) return false;
  struct sigaction mine {};
  mine.sa_handler = OnSignal;
  sigemptyset(&mine.sa_mask);
  mine.sa_flags = SA_RESETHAND | SA_NODEFER;
  return sigaction(sig, &mine, nullptr) == 0;
}

void GiveBack(int sig, const struct sigaction& old) {
  struct sigaction now {};
  // Put back only where the handler is still this one.
  if (sigaction(sig, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == OnSignal)
    sigaction(sig, &old, nullptr);
}

}  // namespace

LeaveOnSignal::LeaveOnSignal(int modeFd, const termios* found, int outFd) {
  gArmed = 0;
  gModeFd = modeFd;
  gOutFd = outFd;
  gHasModes = found != nullptr;
  if (found) gModes = *found;
  gLength = 0;
  intSet_ = TakeOver(SIGINT, oldInt_);
  termSet_ = TakeOver(SIGTERM, oldTerm_);
}

LeaveOnSignal::~LeaveOnSignal() {
  gArmed = 0;
  if (intSet_) GiveBack(SIGINT, oldInt_);
  if (termSet_) GiveBack(SIGTERM, oldTerm_);
}

void LeaveOnSignal::Arm(std::string_view bytes) {
  gArmed = 0;
  // Cut short, the bytes could end in the middle of a sequence: then the
  // modes alone go back.
  gLength = bytes.size() <= kMaxBytes ? bytes.size() : 0;
  std::memcpy(gBytes, bytes.data(), gLength);
  gArmed = 1;
}

void LeaveOnSignal::Disarm() { gArmed = 0; }

}  // namespace fenq
