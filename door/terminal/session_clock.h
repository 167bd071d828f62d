#pragma once
// Clock readings the door's waits and limits share. The PC's clock restarts
// at midnight; these counts do not, so a wait or a limit that spans midnight
// still runs its full length.
#include <cstdint>

#include "platform/clock.h"

namespace fenq {

// Days since 1970-01-01 of a calendar date.
std::int64_t DayNumber(const LocalTime& t);

// Whole seconds since midnight (0-86399), as the PC's time of day.
int WholeSecondsOfDay(const LocalTime& t);

// Whole seconds on a count that runs on across midnight.
double WholeSecondsCount(const LocalTime& t);
double WholeSecondsCount(const Clock& clock);

// How long one wait of a polling loop may block: at most capMs, and never
// past the next change of the clock's second, so a loop that watches the
// seconds sees every one of them. At least 1 ms.
int WaitSliceMs(const Clock& clock, int capMs = 100);

}  // namespace fenq
