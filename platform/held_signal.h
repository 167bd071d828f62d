#pragma once
// For a write whose failure the caller handles itself, where the kernel would
// also send a signal that ends the process (SIGPIPE on a line nobody reads
// any more, SIGXFSZ at the file-size limit). Single-threaded use.
#include <signal.h>

namespace fenq {

// Gives signal a handler that does nothing, unless it is caught or ignored
// already: from then on the write that raises it only fails with its own
// error (EFBIG for SIGXFSZ). A handler, not SIG_IGN, so that programs the
// door starts get the default action back. One system call once it is in.
// True when it put its handler in; the action it replaced is then in old,
// when given, for putting back.
bool DefuseSignal(int signal, struct sigaction* old = nullptr);

// Holds one signal back for a scope and drops it if it came meanwhile.
class HeldSignal {
 public:
  explicit HeldSignal(int signal);
  ~HeldSignal();
  HeldSignal(const HeldSignal&) = delete;
  HeldSignal& operator=(const HeldSignal&) = delete;

 private:
  int signal_;
  bool wasPending_ = false;  // one that was there before is left for its owner
  sigset_t old_{};
};

}  // namespace fenq
