#include "door/terminal/time_limit.h"

#include <cstdio>
#include <string>

#include "door/record/session_end.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"
#include "door/terminal/session_clock.h"
#include "platform/whole_number.h"

namespace fenq {

namespace {

// Minute of the day of an "HH:MM" text, -1 when it is not one.
int MinuteOfHHMM(const std::string& hhmm) {
  if (hhmm.size() < 5 || hhmm[2] != ':') return -1;
  for (int i : {0, 1, 3, 4})
    if (hhmm[i] < '0' || hhmm[i] > '9') return -1;
  int hour = (hhmm[0] - '0') * 10 + (hhmm[1] - '0');
  int minute = (hhmm[3] - '0') * 10 + (hhmm[4] - '0');
  if (hour > 23 || minute > 59) return -1;
  return hour * 60 + minute;
}

void Warn(DoorSession& s, const char* text, int level) {
  s.time.skipTimeCheck = true;
  NewLines(s, 1);
  DoorPrint(s, text, {.colour = kLightRed, .bell = true, .lineFeeds = 1});
  s.time.lastWarning = level;
}

}  // namespace

void StartSessionClock(DoorSession& s, float grantedMinutes) {
  // One reading for all of it: the end minute, the entry time and the day
  // read apart could straddle a minute or midnight, and an entry time past
  // the end minute would then read as an end after midnight, a day away.
  LocalTime now = s.devices.clock->Now();
  int minuteOfDay = now.hour * 60 + now.minute;
  s.time.endMinute = static_cast<float>(minuteOfDay) + grantedMinutes;
  char hhmm[8];
  std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", now.hour % 100, now.minute % 100);
  s.time.entryTime = hhmm;
  // Counted from today whatever the grant: an end minute below the minute
  // of entry is a grant below 0, not an end after midnight.
  s.time.sessionDay = DayNumber(now);
  s.time.endMinuteWrap = 0;
  s.time.sessionDaySet = true;
  s.time.minutesLeft = MinutesLeft(s);
}

float MinutesLeft(DoorSession& s) {
  LocalTime t = s.devices.clock->Now();
  int minuteOfDay = t.hour * 60 + t.minute;
  if (!s.time.sessionDaySet) {
    int entry = MinuteOfHHMM(s.time.entryTime);
    if (entry < 0) {
      // No session clock yet: the plain time-of-day rule, where an end minute
      // below the clock lies after midnight.
      if (minuteOfDay <= s.time.endMinute) return s.time.endMinute - static_cast<float>(minuteOfDay);
      return s.time.endMinute + static_cast<float>(1440 - minuteOfDay);
    }
    // endMinute counts from the day of entry, also when this first check
    // comes just after a midnight that followed the entry.
    s.time.sessionDay = DayNumber(t) - (minuteOfDay < entry ? 1 : 0);
    s.time.endMinuteWrap = s.time.endMinute < static_cast<float>(entry) ? 1440.0f : 0.0f;
    s.time.sessionDaySet = true;
  }
  double now = static_cast<double>(DayNumber(t) - s.time.sessionDay) * 1440.0 + minuteOfDay;
  return static_cast<float>(static_cast<double>(s.time.endMinute) + s.time.endMinuteWrap - now);
}

void TimeWarnings(DoorSession& s, float minutes) {
  if (s.time.lastWarning != 5 && minutes == 5) Warn(s, "You have 5 minutes remaining.", 5);
  if (s.time.lastWarning != 3 && minutes == 3) Warn(s, "You have 3 minutes remaining.", 3);
  if (s.time.lastWarning != 1 && minutes == 1) Warn(s, "You have 1 minute remaining.", 1);
  // The notice and the last warning's 99 come with the closing.
  if (s.time.lastWarning != 99 && minutes <= 0) RequestEnd(EndReason::TimeUp);
}

void CreditTimeSince(DoorSession& s, double startSeconds) {
  double now = WholeSecondsOfDay(s.devices.clock->Now());
  if (startSeconds > now) now += 86400;  // midnight has passed
  float credited = static_cast<float>(RoundDown((now - startSeconds) / 60.0));
  s.time.endMinute += credited;
  s.time.minutesAdjust += credited;
}

}  // namespace fenq
