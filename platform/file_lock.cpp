#include "platform/file_lock.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/own_file.h"

namespace fenq {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// fcntl's waiting lock has no time-out of its own; a timer's signal
// interrupts it instead (as flock(1) -w does). Nothing else in the programs
// uses this signal.
constexpr int kWakeSignal = SIGALRM;
// After the deadline the timer goes on ticking this often, so that a wait
// entered just after a tick (a wait that another signal interrupted and
// that went back to waiting) is still woken.
constexpr long kTickNs = 20'000'000;

void OnWake(int) {}

timespec Timespec(milliseconds ms) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(ms.count() / 1000);
  ts.tv_nsec = static_cast<long>(ms.count() % 1000) * 1'000'000;
  if (ts.tv_sec == 0 && ts.tv_nsec == 0) ts.tv_nsec = 1;  // zero would disarm the timer
  return ts;
}

// The timer's signal, to this thread alone, for the object's lifetime; the
// signal's old handler and mask are put back after it.
class WakeUpTimer {
 public:
  explicit WakeUpTimer(milliseconds after) {
    sigemptyset(&signal_);
    sigaddset(&signal_, kWakeSignal);
    sigset_t pending;
    wasPending_ = sigpending(&pending) == 0 && sigismember(&pending, kWakeSignal) == 1;
    struct sigaction sa {};
    sa.sa_handler = OnWake;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: the waiting fcntl must return EINTR
    sigaction(kWakeSignal, &sa, &oldAction_);
    pthread_sigmask(SIG_UNBLOCK, &signal_, &oldMask_);
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = kWakeSignal;
    event._sigev_un._tid = gettid();
    armed_ = timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
    if (!armed_) return;
    itimerspec when{};
    when.it_value = Timespec(after);
    when.it_interval.tv_nsec = kTickNs;
    if (timer_settime(timer_, 0, &when, nullptr) != 0) {
      timer_delete(timer_);
      armed_ = false;
    }
  }
  ~WakeUpTimer() {
    if (armed_) timer_delete(timer_);
    // A tick already sent is taken here, before the old handler is back.
    pthread_sigmask(SIG_BLOCK, &signal_, nullptr);
    if (!wasPending_) {
      timespec none{};
      while (sigtimedwait(&signal_, nullptr, &none) > 0) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
    sigaction(kWakeSignal, &oldAction_, nullptr);
  }
  WakeUpTimer(const WakeUpTimer&) = delete;
  WakeUpTimer& operator=(const WakeUpTimer&) = delete;

  bool armed() const { return armed_; }

 private:
  sigset_t signal_{};
  sigset_t oldMask_{};
  struct sigaction oldAction_ {};
  bool wasPending_ = false;
  bool armed_ = false;
  timer_t timer_{};
};

std::string Seconds(milliseconds ms) {
  long long tenths = (ms.count() + 50) / 100;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text + (text == "1" ? " second" : " seconds");
}

// Takes the lock on fd, waiting up to wait; false with why otherwise.
bool Acquire(int fd, short type, milliseconds wait, std::string& why) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;  // from the start to the end and beyond: the whole file
  if (fcntl(fd, F_OFD_SETLK, &range) == 0) return true;
  if (errno != EAGAIN && errno != EACCES) {
    why = std::strerror(errno);
    return false;
  }
  if (wait <= milliseconds(0)) {
    why = "locked by another program";
    return false;
  }
  const steady_clock::time_point deadline = steady_clock::now() + wait;
  WakeUpTimer timer(wait);
  if (!timer.armed()) {
    why = std::string("cannot time the wait: ") + std::strerror(errno);
    return false;
  }
  for (;;) {
    if (fcntl(fd, F_OFD_SETLKW, &range) == 0) return true;
    if (errno != EINTR) {
      why = std::strerror(errno);
      return false;
    }
    // Another signal (a hang-up) also ends the wait early: only the
    // deadline gives up.
    if (steady_clock::now() >= deadline) {
      why = "locked by another program for " + Seconds(wait);
      return false;
    }
  }
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& path, Mode mode, milliseconds wait) {
  std::string detail;
  fd_ = OpenOwnFile(path, mode == Mode::Exclusive ? O_RDWR | O_CREAT : O_RDWR, nullptr, &detail);
  if (fd_ < 0 && mode == Mode::Shared && (errno == EACCES || errno == EROFS))
    fd_ = OpenOwnFile(path, O_RDONLY, nullptr, &detail);
  if (fd_ >= 0) locked_ = Acquire(fd_, mode == Mode::Exclusive ? F_WRLCK : F_RDLCK, wait, detail);
  if (!locked_) why_ = path.string() + ": " + detail;
}

FileLock::~FileLock() {
  // Closing the only descriptor of the open file gives the lock up.
  if (fd_ >= 0) close(fd_);
}

}  // namespace fenq
