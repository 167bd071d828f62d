#pragma once
// Puts a terminal into raw mode and gives the settings back as found, on
// every way out (destructor; Restore() may run any number of times).
#include <termios.h>

namespace fenq {

class TerminalModeGuard {
 public:
  // Does nothing when fd is not a terminal.
  explicit TerminalModeGuard(int fd);
  ~TerminalModeGuard();
  TerminalModeGuard(const TerminalModeGuard&) = delete;
  TerminalModeGuard& operator=(const TerminalModeGuard&) = delete;

  bool isTerminal() const { return saved_; }
  // No echo, no line buffering, no signals from Ctrl-C, no CR/LF
  // translation, reads that return at once.
  void MakeRaw();
  void Restore();
  const termios& original() const { return original_; }

 private:
  int fd_;
  bool saved_ = false;
  termios original_{};
};

}  // namespace fenq
