#pragma once
#include "door/record/door_session.h"

namespace fenq {

// The session clock, from one reading of the clock: endMinute is the minute
// of the day now plus the minutes granted, entryTime the time now, and the
// count runs on from today across midnight. A grant of 0 or less leaves no
// time at all (MinutesLeft gives it), so the first check ends the session.
void StartSessionClock(DoorSession& s, float grantedMinutes);
float MinutesLeft(DoorSession& s);
void TimeWarnings(DoorSession& s, float minutes);
void CreditTimeSince(DoorSession& s, double startSeconds);

}  // namespace fenq
