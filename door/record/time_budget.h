#pragma once
// The caller's time in the door: when it ends, what is left, what was given
// back, and the warnings already given.
#include <cstdint>
#include <string>

namespace fenq {

// The three floats hold minutes in single precision, as the drop files'
// grants come (fractions too) and as the write-back prints what is left.
struct TimeBudget {
  // Minute of the day at which the session ends: the minute of entry plus
  // the minutes granted, not reduced modulo 1440.
  float endMinute = 0;
  float minutesLeft = 0;    // as last computed by MinutesLeft
  std::string entryTime;    // HH:MM when the drop file was read
  float minutesAdjust = 0;  // minutes credited (chat) during the session
  // Session clock of MinutesLeft: the calendar day that endMinute counts
  // from, fixed at the first check once entryTime is set, so that the count
  // carries on past midnight. endMinuteWrap is 1440 when endMinute was given
  // as a time of day after midnight (smaller than the minute of entry).
  bool sessionDaySet = false;
  std::int64_t sessionDay = 0;
  int endMinuteWrap = 0;
  // The last warning given: 0 at start, then 5, 3, 1, and 99 once the time
  // is up.
  int lastWarning = 0;
  // The next DoorPrint skips its time check once: a warning's own print.
  bool skipTimeCheck = false;
};

}  // namespace fenq
