/*
 * Derives day and second counts from a single LocalTime reading, so date and time cannot come from
 * different sides of midnight.
 */
#include "door/terminal/session_clock.h"

#include <algorithm>

namespace fenq {

std::int64_t DayNumber(const LocalTime& t) {
  // Days from civil date, proleptic Gregorian calendar.
  std::int64_t y = t.year - (t.month <= 2 ? 1 : 0);
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  // Months count from March (0) to February (11), which puts the leap day last in the year.
  std::int64_t mp = (t.month + 9) % 12;
  std::int64_t doy = (153 * mp + 2) / 5 + t.day - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int WholeSecondsOfDay(const LocalTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

double WholeSecondsCount(const LocalTime& t) {
  return static_cast<double>(DayNumber(t)) * 86400.0 + WholeSecondsOfDay(t);
}

double WholeSecondsCount(const Clock& clock) { return WholeSecondsCount(clock.Now()); }

int WaitSliceMs(const Clock& clock, int capMs) {
  int micros = std::clamp(clock.Now().microsecond, 0, 999999);
  // Rounded up, so the wait does not end just short of the new second: at 950400 microseconds,
  // 49.6 ms become 50.
  int toNextSecond = (1000000 - micros + 999) / 1000;
  return std::clamp(std::min(capMs, toNextSecond), 1, std::max(capMs, 1));
}

}  // namespace fenq
