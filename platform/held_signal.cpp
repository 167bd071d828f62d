/*
 * Keeps a signal from ending the process, by swapping its default action for an empty handler or
 * by blocking it for a scope and consuming it.
 */
#include "platform/held_signal.h"

#include <ctime>

namespace fenq {

namespace {

void Nothing(int) {}

}  // namespace

bool DefuseSignal(int signal, struct sigaction* old) {
  struct sigaction now {};
  if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) return false;
  struct sigaction nothing {};
  nothing.sa_handler = Nothing;
  sigemptyset(&nothing.sa_mask);
  if (sigaction(signal, &nothing, nullptr) != 0) return false;
  if (old) *old = now;
  return true;
}

HeldSignal::HeldSignal(int signal) : signal_(signal) {
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal_);
  sigset_t pending;
  // True only where the signal was blocked already; otherwise it would have been delivered.
  wasPending_ = sigpending(&pending) == 0 && sigismember(&pending, signal_);
  sigprocmask(SIG_BLOCK, &one, &old_);
}

HeldSignal::~HeldSignal() {
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal_);
  sigset_t pending;
  if (!wasPending_ && sigpending(&pending) == 0 && sigismember(&pending, signal_)) {
    timespec none{0, 0};
    // Takes the signal without waiting, before the old mask returns and would let it be delivered.
    sigtimedwait(&one, nullptr, &none);
  }
  sigprocmask(SIG_SETMASK, &old_, nullptr);
}

}  // namespace fenq
