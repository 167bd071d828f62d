/*
 * Reads a terminal's settings on construction, derives raw mode from that saved copy, and writes
 * the copy back on destruction.
 */
#include "platform/console/terminal_mode.h"

#include <unistd.h>

namespace fenq {

TerminalModeGuard::TerminalModeGuard(int fd) : fd_(fd) { saved_ = tcgetattr(fd_, &original_) == 0; }

TerminalModeGuard::~TerminalModeGuard() { Restore(); }

void TerminalModeGuard::MakeRaw() {
  if (!saved_) return;
  termios raw = original_;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  // TCSADRAIN lets output already written go out under the old settings first.
  tcsetattr(fd_, TCSADRAIN, &raw);
}

void TerminalModeGuard::Restore() {
  if (saved_) tcsetattr(fd_, TCSADRAIN, &original_);
}

}  // namespace fenq
