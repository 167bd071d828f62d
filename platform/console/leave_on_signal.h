#pragma once
// A program that leaves SIGINT and SIGTERM to their default action (fenqcfg)
// would end on them with its console still raw and on the terminal's own
// screen. While a LeaveOnSignal lives, each of the two that has no handler
// first gives the terminal back (the bytes that leave the screen, then the
// modes it was found in) and then ends the program as it would have. A
// signal the program handles itself (the door's SIGTERM) is left to it.
// One at a time.
#include <termios.h>

#include <csignal>
#include <string_view>

namespace fenq {

class LeaveOnSignal {
 public:
  // The modes go back on modeFd (nullptr: none to put back), the bytes to
  // outFd.
  LeaveOnSignal(int modeFd, const termios* found, int outFd);
  ~LeaveOnSignal();
  LeaveOnSignal(const LeaveOnSignal&) = delete;
  LeaveOnSignal& operator=(const LeaveOnSignal&) = delete;

  // From now on a signal writes bytes ("" when nothing is drawn yet; none
  // when they are more than kMaxBytes) and puts the modes back.
  void Arm(std::string_view bytes);
  // The terminal is given back already (the sysop's shell has it): a
  // signal only ends the program.
  void Disarm();

  static constexpr std::size_t kMaxBytes = 256;

 private:
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
  bool intSet_ = false;
  bool termSet_ = false;
};

}  // namespace fenq
