/*
 * Reads the tty's settings, replaces only the speed and writes them back, so framing and flags
 * survive.
 */
#include "platform/serial/serial_custom_speed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace fenq {

bool SetCustomSpeed(int fd, int bitsPerSecond) {
  termios2 t{};
  if (ioctl(fd, TCGETS2, &t) != 0) return false;
  t.c_cflag &= ~CBAUD;
  // BOTHER makes the kernel take the rate as a plain number from c_ospeed.
  t.c_cflag |= BOTHER;
  t.c_cflag &= ~(CBAUD << IBSHIFT);  // input speed follows the output speed
  t.c_ospeed = static_cast<speed_t>(bitsPerSecond);
  t.c_ispeed = static_cast<speed_t>(bitsPerSecond);
  return ioctl(fd, TCSETS2, &t) == 0;
}

}  // namespace fenq
