#include "platform/stepped_clock.h"

#include <ctime>
#include <vector>

namespace fenq {

SteppedClock::SteppedClock(const LocalTime& start) {
  std::tm tm{};
  tm.tm_year = start.year - 1900;
  tm.tm_mon = start.month - 1;
  tm.tm_mday = start.day;
  tm.tm_hour = start.hour;
  tm.tm_min = start.minute;
  tm.tm_sec = start.second;
  // timegm and gmtime_r count without a time zone, so no daylight-saving
  // change can move the clock's hours.
  startMs_ = static_cast<std::int64_t>(timegm(&tm)) * 1000 + start.microsecond / 1000;
}

LocalTime SteppedClock::Now() const {
  const std::int64_t ms = startMs_ + elapsedMs_;
  const auto now = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&now, &tm);
  return LocalTimeOf(tm, static_cast<int>(ms % 1000) * 1000);
}

double SteppedClock::MonotonicSeconds() const { return static_cast<double>(elapsedMs_) / 1000.0; }

void SteppedClock::Wait(pollfd* fds, int count, int timeoutMs) {
  const int timeout = timeoutMs < 0 ? 0 : timeoutMs;
  for (int i = 0; i < count; ++i) fds[i].revents = 0;
  int ready = poll(fds, static_cast<nfds_t>(count), timeout);
  if (ready == 0) elapsedMs_ += timeout;
  // A signal (EINTR) ends the wait early, as on the real clock.
  if (ready < 0)
    for (int i = 0; i < count; ++i) fds[i].revents = 0;
}

void SteppedClock::WaitForFds(const int* fds, int count, int timeoutMs) {
  std::vector<pollfd> pfds;
  for (int i = 0; i < count; ++i)
    if (fds[i] >= 0) pfds.push_back({fds[i], POLLIN, 0});
  Wait(pfds.data(), static_cast<int>(pfds.size()), timeoutMs);
}

void SteppedClock::WaitForEvents(pollfd* fds, int count, int timeoutMs) { Wait(fds, count, timeoutMs); }

}  // namespace fenq
