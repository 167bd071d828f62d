/*
 * Declares session time calls that take or return minutes or seconds.
 */
#pragma once
#include "door/session/door_session.h"

namespace fenq {

float MinutesLeft(DoorSession& s);
void TimeWarnings(DoorSession& s, float minutes);
void CreditTimeSince(DoorSession& s, float startSeconds);

}  // namespace fenq
