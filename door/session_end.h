#pragma once
// The door ends by unwinding to main(), never by exit(): the destructors that
// give back the console, the line and any lock must run on every end.
namespace fenq {

// Thrown by CloseDoor and by start-up failures; main() catches it and
// returns 0, the door's only exit code.
struct SessionEnded {};

}  // namespace fenq
