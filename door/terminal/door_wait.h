#pragma once
// The door's waits. Every wait of the door, for a key, for a delay or for
// the clock's next second, runs through here, and each does the same in the
// same order: the caller's queued output is handed to the line (usually one
// write for all that was printed since the last wait), the local console is
// drawn once if the screen changed, and then the door blocks in one poll()
// on the keyboard, the line's input (its end alone while the input is held
// back), the line's room while output still waits for it, and the signal
// pipe, until the first of them or the timeout.
// Afterwards the line takes in what came. A wait never sends into a line
// that takes nothing: the output waits its turn and the door goes on
// serving the console, the sysop's keys and the clock.
#include "door/record/door_session.h"

namespace fenq {

// The longest wait of GetKey and InputLine when nothing comes (never past
// the clock's next second anyway). A key or a signal ends a wait at once,
// so a door idle at its menu or a prompt wakes about once a second.
inline constexpr int kIdleWaitCapMs = 1000;

// Blocks until a key may be waiting on either side, a signal has come, or
// timeoutMs passes.
void WaitForInput(DoorSession& s, int timeoutMs);
// The same without the keyboard: keys typed meanwhile stay where they are
// for whoever reads next (a delay). The line's input is still taken in, so
// its hang-up is seen.
void WaitForLine(DoorSession& s, int timeoutMs);
// Draws the local console when the screen model changed since it was last
// drawn.
void PresentLocal(DoorSession& s);
// At the end of a session: gives the line time to take what is still
// queued for the caller, the closing text and any screens a slow line has
// not taken yet, before the port is handed back: for as long as the line
// keeps taking some (never more than the dead-line time), and a couple of
// seconds once it takes nothing.
void FinishOutput(DoorSession& s);

}  // namespace fenq
