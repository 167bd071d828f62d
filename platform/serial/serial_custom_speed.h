#pragma once
// Rates termios has no constant for (2000 and 14400 bit/s), set through the
// kernel's termios2 interface. Kept in its own file because <asm/termbits.h>
// and <termios.h> cannot be included together.
namespace fenq {

// Sets input and output speed of the tty fd to bitsPerSecond; false when the
// kernel refuses.
bool SetCustomSpeed(int fd, int bitsPerSecond);

}  // namespace fenq
