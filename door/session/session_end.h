#pragma once
#include <string>

// The door ends by unwinding to main(), never by exit(): the destructors that
// give back the console, the line and any lock must run on every end.
namespace fenq {

// Thrown by CloseDoor and by start-up failures; main() catches it and
// returns 0, the door's only exit code.
struct SessionEnded {
  // A start-up failure's message as it stood on the local screen (code page
  // 437, lines ending in LF); main() shows it again once the console is given
  // back, so it stays readable after the program has ended. Empty otherwise.
  std::string message;
};

}  // namespace fenq
