#pragma once
// Holds one signal back for a scope and drops it if it came meanwhile: for a
// write whose failure the caller handles itself, where the kernel would also
// send a signal that ends the process (SIGPIPE on a line nobody reads any
// more, SIGXFSZ at the file-size limit). Single-threaded use.
#include <signal.h>

namespace fenq {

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
