#include "door/terminal/input.h"

#include "door/record/session_end.h"
#include "door/terminal/carrier.h"
#include "door/terminal/door_wait.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "door/terminal/remote_io.h"
#include "door/terminal/session_clock.h"
#include "door/terminal/time_limit.h"
#include "platform/clock.h"
#include "platform/console/keyboard.h"

namespace fenq {

namespace {

std::string PollLocalKey(DoorSession& s) { return s.devices.keyboard ? s.devices.keyboard->PollKey() : ""; }

// One look at both sides. A local key wins; a character the caller sent
// meanwhile stays in the line's buffer for the next poll.
std::string PollBothSides(DoorSession& s) {
  CheckSignals(s);
  int waiting = RemoteKeysWaiting(s);
  std::string key = PollLocalKey(s);
  if (key.empty() && waiting > 0) ReadRemoteKey(s, key);
  return key;
}

// The game's own loops (the title screen, the menu, a question, the
// table's pause) only poll GetKey, and a caller who walks away must not
// hold the node past the time limit or for more than the inactivity limit
// without a key: each GetKey counts from the last key either side gave.
void CheckKeyWaitLimits(DoorSession& s) {
  if (s.term.keyIdleSince < 0) s.term.keyIdleSince = WholeSecondsCount(*s.devices.clock);
  CheckWaitLimits(s, s.term.inactivitySeconds > 0 ? s.term.keyIdleSince + s.term.inactivitySeconds : kNoDeadline);
}

}  // namespace

void CheckWaitLimits(DoorSession& s, double deadline) {
  s.time.minutesLeft = MinutesLeft(s);
  if (s.time.minutesLeft < 7) TimeWarnings(s, s.time.minutesLeft);
  if (WholeSecondsCount(*s.devices.clock) >= deadline) RequestEnd(EndReason::Inactivity);
}

int RemoteKeysWaiting(DoorSession& s) {
  if (!IsRemote(s)) return 0;
  CheckCarrier(s);
  return RemoteReceiveCount(s);
}

void ReadRemoteKey(DoorSession& s, std::string& key) {
  if (!IsRemote(s)) return;
  CheckCarrier(s);
  if (RemoteReceiveCount(s) > 0) key = RemoteReceive(s, 1);
}

std::string RemoteKey(DoorSession& s) {
  std::string key;
  if (RemoteKeysWaiting(s) > 0) ReadRemoteKey(s, key);
  return key;
}

std::string GetKey(DoorSession& s) {
  CheckKeyWaitLimits(s);
  s.term.inputText = PollBothSides(s);
  if (s.term.inputText.empty()) {
    // The game calls GetKey in tight loops: wait for a key rather than spin,
    // but never past the next second of the clock, which is all the game's
    // loops watch.
    WaitForInput(s, WaitSliceMs(*s.devices.clock, kIdleWaitCapMs));
    s.term.inputText = PollBothSides(s);
  }
  if (!s.term.inputText.empty()) NoteKeyTaken(s);
  return s.term.inputText;
}

void NoteKeyTaken(DoorSession& s) { s.term.keyIdleSince = WholeSecondsCount(*s.devices.clock); }

void EchoKey(DoorSession& s, std::string_view key) {
  LocalPrint(s, key, 0);
  SendRemote(s, key);
}

void BackspaceInput(DoorSession& s, std::string& text) {
  if (text.empty()) return;
  text.pop_back();
  LocalPrint(s, "\b \b", 0);
  SendRemote(s, "\b \b");
}

void DelaySeconds(DoorSession& s, int seconds) {
  Clock& clock = *s.devices.clock;
  // Counted on a clock that runs on across midnight, so the wait is never
  // cut short there.
  double end = WholeSecondsCount(clock) + seconds;
  for (;;) {
    CheckSignals(s);
    CheckCarrier(s);
    if (WholeSecondsCount(clock) >= end) return;
    // Not the keyboard: keys typed meanwhile are left for whoever reads next.
    WaitForLine(s, WaitSliceMs(clock, kIdleWaitCapMs));
  }
}

}  // namespace fenq
