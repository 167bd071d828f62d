#include "door/terminal/input.h"

#include <algorithm>

#include "door/terminal/output.h"
#include "door/line/remote_io.h"
#include "door/session/session_clock.h"
#include "platform/clock.h"
#include "platform/console/keyboard.h"
#include "platform/signal_events.h"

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

}  // namespace

int CarrierDetect(DoorSession& s) {
  if (!IsRemote(s)) return 1;
  return RemoteCarrier(s) ? 1 : 0;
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
  s.inputText = PollBothSides(s);
  if (s.inputText.empty()) {
    // The game calls GetKey in tight loops: wait for a key rather than spin,
    // but never past the next second of the clock, which is all the game's
    // loops watch.
    WaitForInput(s, WaitSliceMs(*s.devices.clock, kIdleWaitCapMs));
    s.inputText = PollBothSides(s);
  }
  return s.inputText;
}

void CheckSignals(DoorSession& s) {
  if (s.devices.signals && s.carrierLost == 0 && s.devices.signals->Pending()) CarrierLoss(s);
}

namespace {
// The line is served only between waits: while output still waits for it,
// wake often enough to hand it on, so a slow modem gets the whole screen.
constexpr int kTransmitServiceMs = 10;
int ServiceSlice(DoorSession& s, int timeoutMs) {
  return IsRemote(s) && RemoteSending(s) ? std::min(timeoutMs, kTransmitServiceMs) : timeoutMs;
}
}  // namespace

void WaitForInput(DoorSession& s, int timeoutMs) {
  timeoutMs = ServiceSlice(s, timeoutMs);
  int fds[3];
  int count = 0;
  if (s.devices.keyboard && s.devices.keyboard->fd() >= 0) fds[count++] = s.devices.keyboard->fd();
  if (IsRemote(s)) {
    int line = RemoteFd(s);
    if (line >= 0) fds[count++] = line;
  }
  if (s.devices.signals && s.devices.signals->fd() >= 0) fds[count++] = s.devices.signals->fd();
  s.devices.clock->WaitForFds(fds, count, timeoutMs);
}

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

void DelaySeconds(DoorSession& s, float seconds) {
  Clock& clock = *s.devices.clock;
  // Counted on a clock that runs on across midnight, so the wait is never
  // cut short there.
  double end = WholeSecondsCount(clock) + seconds;
  int signalFd = s.devices.signals ? s.devices.signals->fd() : -1;
  for (;;) {
    CheckSignals(s);
    CheckCarrier(s);
    if (WholeSecondsCount(clock) >= end) return;
    // Not the keyboard or the line: keys typed meanwhile are left for
    // whoever reads next.
    clock.WaitForFds(&signalFd, signalFd >= 0 ? 1 : 0, ServiceSlice(s, WaitSliceMs(clock)));
  }
}

}  // namespace fenq
