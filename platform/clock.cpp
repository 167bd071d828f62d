/*
 * Turns clock readings into the forms the door uses and waits for descriptors. The derived
 * readings work on whatever Now() a Clock supplies, and each calls it once, so its fields belong
 * to one moment. RealClock takes the time from the system and waits with poll().
 */
#include "platform/clock.h"

#include <poll.h>
#include <sys/time.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

namespace fenq {

double Clock::SecondsSinceMidnight() const {
  LocalTime t = Now();
  // 13:30:15.25 gives 46800 + 1800 + 15.25 = 48615.25; at midnight the value falls back to 0.
  return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.microsecond / 1e6;
}

std::string Clock::TimeHHMM() const {
  LocalTime t = Now();
  char buf[8];
  // The remainders bound each field to two digits, so the text fits buf whatever Now() returns.
  std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour % 100, t.minute % 100);
  return buf;
}

std::string Clock::DateMMDDYYYY() const {
  LocalTime t = Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return buf;
}

int Clock::SecondsField() const { return Now().second; }

// Entries that wait only for output are not passed on, and revents stays 0 even when input ends
// the wait, so the caller has to look for input itself.
void Clock::WaitForEvents(pollfd* fds, int count, int timeoutMs) {
  std::vector<int> readable;
  for (int i = 0; i < count; ++i) {
    fds[i].revents = 0;
    if (fds[i].events & POLLIN) readable.push_back(fds[i].fd);
  }
  WaitForFds(readable.data(), static_cast<int>(readable.size()), timeoutMs);
}

LocalTime LocalTimeOf(const std::tm& tm, int microsecond) {
  LocalTime t;
  // std::tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second is not a 61st second of the minute
  t.microsecond = microsecond;
  return t;
}

LocalTime RealClock::Now() const {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  localtime_r(&tv.tv_sec, &tm);
  return LocalTimeOf(tm, static_cast<int>(tv.tv_usec));
}

double RealClock::MonotonicSeconds() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Negative descriptors are left out; with none left, poll just sleeps for the timeout. A negative
// timeout would make poll wait without end, so it counts as 0 and returns at once.
void RealClock::WaitForFds(const int* fds, int count, int timeoutMs) {
  std::vector<pollfd> pfds;
  for (int i = 0; i < count; ++i)
    if (fds[i] >= 0) pfds.push_back({fds[i], POLLIN, 0});
  // EINTR just ends the wait early: a signal is an event for the caller to look at.
  poll(pfds.data(), pfds.size(), timeoutMs < 0 ? 0 : timeoutMs);
}

void RealClock::WaitForEvents(pollfd* fds, int count, int timeoutMs) {
  for (int i = 0; i < count; ++i) fds[i].revents = 0;
  // EINTR ends the wait early, as above; the entries then report nothing.
  if (poll(fds, static_cast<nfds_t>(count), timeoutMs < 0 ? 0 : timeoutMs) < 0)
    for (int i = 0; i < count; ++i) fds[i].revents = 0;
}

}  // namespace fenq
