#pragma once
// Keys from both sides and the inactivity limit. The carrier and the
// host's signals are door/terminal/carrier.h; the waits door/terminal/door_wait.h.
#include <string>
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

// One wait for a key from either side, up to the clock's next second; ""
// when none came. Each call first checks the time limit and the
// inactivity limit (inactivitySeconds since the last key either side
// gave), with their usual messages, and may end the session.
std::string GetKey(DoorSession& s);
std::string RemoteKey(DoorSession& s);
int RemoteKeysWaiting(DoorSession& s);
void ReadRemoteKey(DoorSession& s, std::string& key);
void EchoKey(DoorSession& s, std::string_view key);
// The limits of every wait for a key, checked on each pass of the wait:
// the time limit (its warnings under 7 minutes, and its end) and the
// inactivity deadline, on the count of WholeSecondsCount
// (door/terminal/session_clock.h); past it the session ends for inactivity.
inline constexpr double kNoDeadline = 1e300;
void CheckWaitLimits(DoorSession& s, double deadline);
void BackspaceInput(DoorSession& s, std::string& text);
void DelaySeconds(DoorSession& s, int seconds);
// A key was taken (GetKey, or one InputLine accepted): the inactivity limit
// of the waits for a key counts from now.
void NoteKeyTaken(DoorSession& s);

}  // namespace fenq
