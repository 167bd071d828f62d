#pragma once
// Keys from both sides, carrier and inactivity checks.
#include <string>
#include <string_view>

#include "door/session/door_session.h"

namespace fenq {

std::string GetKey(DoorSession& s);
std::string RemoteKey(DoorSession& s);
int RemoteKeysWaiting(DoorSession& s);
void ReadRemoteKey(DoorSession& s, std::string& key);
int CarrierDetect(DoorSession& s);
void InputLine(DoorSession& s, std::string_view prompt, float lineFeeds, float maxLength, float colour);
void EchoKey(DoorSession& s, std::string_view key);
void BackspaceInput(DoorSession& s, std::string& text);
void DelaySeconds(DoorSession& s, float seconds);
// Blocks until a key may be waiting on either side, a signal has come, or
// timeoutMs passes.
void WaitForInput(DoorSession& s, int timeoutMs);
// The longest wait of GetKey and InputLine when nothing comes (never past
// the clock's next second anyway). A key or a signal ends a wait at once,
// so a door idle at its menu or a prompt wakes about once a second.
inline constexpr int kIdleWaitCapMs = 1000;
// A SIGHUP or SIGTERM that has come ends the session as a lost carrier does
// (once: not while the session is ending that way already).
void CheckSignals(DoorSession& s);

}  // namespace fenq
