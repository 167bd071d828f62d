#include "door/terminal/door_wait.h"

#include <poll.h>

#include <algorithm>
#include <cstdint>

#include "door/line/dead_line_watch.h"
#include "door/terminal/remote_io.h"
#include "platform/clock.h"
#include "platform/console/console_renderer.h"
#include "platform/console/keyboard.h"
#include "platform/console/screen_model.h"
#include "platform/signal_events.h"

namespace fenq {

namespace {

// A line with output waiting but no descriptor to wait on for room (a
// test's device) is tried again this soon.
constexpr int kUnsentRetryMs = 10;
// At the end: how long a line that takes nothing is given, and how long a
// line that keeps taking some is given at most.
constexpr double kFinishStallSeconds = 2;
constexpr double kFinishLongestSeconds = DeadLineWatch::kDeadAfterSeconds;

RemoteLine* LineOf(DoorSession& s) { return IsRemote(s) ? s.devices.line : nullptr; }

void Wait(DoorSession& s, int timeoutMs, bool keyboard) {
  RemoteLine* line = LineOf(s);
  // The caller's bytes first, then the sysop's screen.
  if (line) line->Flush();
  PresentLocal(s);

  pollfd fds[4];
  int count = 0;
  int keys = -1, lineIn = -1, lineOut = -1;
  if (keyboard && s.devices.keyboard && s.devices.keyboard->fd() >= 0) {
    keys = count;
    fds[count++] = {s.devices.keyboard->fd(), POLLIN, 0};
  }
  if (line) {
    // The line's input while it is taken, and its end always: a caller who
    // hangs up while the door takes no input (its buffers full, or the
    // caller's output over its bound) is seen gone at once, not at the
    // door's next write.
    int in = line->fd();
    short events = POLLIN | POLLRDHUP;
    if (in < 0) {
      in = line->endFd();
      events = POLLRDHUP;
    }
    if (in >= 0) {
      lineIn = count;
      fds[count++] = {in, events, 0};
    }
    if (line->Unsent() > 0) {
      if (line->writeFd() >= 0) {
        lineOut = count;
        fds[count++] = {line->writeFd(), POLLOUT, 0};
      } else {
        timeoutMs = std::min(timeoutMs, kUnsentRetryMs);
      }
    }
  }
  if (s.devices.signals && s.devices.signals->fd() >= 0) fds[count++] = {s.devices.signals->fd(), POLLIN, 0};
  s.devices.clock->WaitForEvents(fds, count, timeoutMs);
  // The keyboard learns what this poll saw, so the look for a key after the
  // wait (and before the next) costs no poll of its own.
  if (keys >= 0)
    s.devices.keyboard->Waited(fds[keys].revents);
  else if (s.devices.keyboard)
    s.devices.keyboard->Unwatched();
  if (line) line->Wake(lineIn >= 0 ? fds[lineIn].revents : 0, lineOut >= 0 ? fds[lineOut].revents : 0);
}

}  // namespace

void WaitForInput(DoorSession& s, int timeoutMs) { Wait(s, timeoutMs, true); }

void WaitForLine(DoorSession& s, int timeoutMs) { Wait(s, timeoutMs, false); }

void PresentLocal(DoorSession& s) {
  ScreenModel* screen = s.devices.screen;
  if (!s.devices.renderer || !screen || screen->generation() == s.term.localShownGeneration) return;
  s.devices.renderer->Render(*screen);
  s.term.localShownGeneration = screen->generation();
}

void FinishOutput(DoorSession& s) {
  RemoteLine* line = LineOf(s);
  if (!line) return;
  line->Flush();
  Clock& clock = *s.devices.clock;
  double start = clock.MonotonicSeconds();
  double movedAt = start;
  std::uint64_t taken = line->Taken();
  while (line->Unsent() > 0 && line->Carrier()) {
    double now = clock.MonotonicSeconds();
    if (line->Taken() != taken) {
      taken = line->Taken();
      movedAt = now;
    }
    double left = std::min(movedAt + kFinishStallSeconds, start + kFinishLongestSeconds) - now;
    if (left <= 0) return;
    WaitForLine(s, static_cast<int>(left * 1000) + 1);
  }
}

}  // namespace fenq
