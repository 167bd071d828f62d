#pragma once
// A writer killed part-way, as a crash or a power cut stops it: the work runs
// in a child process that raises SIGKILL just before the n-th step of a file
// write it reports (platform/write_observer.h), counted over every step.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/write_observer.h"

namespace fenq::test {

namespace killed_writer_detail {
inline int gSteps = 0;
inline int gKillAt = 0;
inline int gReport = -1;
inline void KillAtStep(WriteStep step) {
  if (++gSteps < gKillAt) return;
  char code = static_cast<char>(step);
  (void)!write(gReport, &code, 1);
  raise(SIGKILL);
}
}  // namespace killed_writer_detail

// The step the child was killed at; nullopt when the work ended first (then
// the child must have ended normally).
inline std::optional<WriteStep> RunKilledAtStep(int n, const std::function<void()>& work) {
  namespace d = killed_writer_detail;
  int report[2];
  if (pipe(report) != 0) {
    ADD_FAILURE() << "pipe";
    return std::nullopt;
  }
  pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    d::gSteps = 0;
    d::gKillAt = n;
    d::gReport = report[1];
    SetWriteObserver(d::KillAtStep);
    try {
      work();
    } catch (...) {
      _exit(3);
    }
    _exit(0);
  }
  close(report[1]);
  char code = 0;
  ssize_t got;
  do got = read(report[0], &code, 1);
  while (got < 0 && errno == EINTR);
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (got == 1) {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    return static_cast<WriteStep>(code);
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer ended with status " << status;
  return std::nullopt;
}

inline const char* StepName(WriteStep step) {
  switch (step) {
    case WriteStep::Write: return "write";
    case WriteStep::Link: return "link";
    case WriteStep::Rename: return "rename";
    case WriteStep::Truncate: return "truncate";
    case WriteStep::Sync: return "sync";
    case WriteStep::Remove: return "remove";
  }
  return "?";
}

// The loop of a test that kills a writer at every instant: work killed just
// before its first step, then its second, and so on, until a run ends by
// itself. reset() puts the files back before each run; afterKill(step, at)
// checks what a kill there left (at names it for the messages); afterEnd()
// checks the run that ended. Returns the number of kills (more than 0 for
// a writer that writes at all).
inline int KillAtEveryStep(const std::function<void()>& reset, const std::function<void()>& work,
                           const std::function<void(WriteStep step, const std::string& at)>& afterKill,
                           const std::function<void()>& afterEnd) {
  constexpr int kMostSteps = 100;
  int kills = 0;
  for (int n = 1; n < kMostSteps; ++n) {
    reset();
    std::optional<WriteStep> step = RunKilledAtStep(n, work);
    if (!step) {
      afterEnd();
      return kills;
    }
    ++kills;
    afterKill(*step, "killed at step " + std::to_string(n) + " (" + StepName(*step) + ")");
  }
  ADD_FAILURE() << "the writer never ended by itself";
  return kills;
}

// Kills work at each of its steps in turn until a kill falls on the first
// step of the kind wanted: the files as such a kill leaves them. False when
// the work ended before any such step.
inline bool KillAtFirst(WriteStep wanted, const std::function<void()>& work) {
  constexpr int kMostSteps = 100;
  for (int n = 1; n < kMostSteps; ++n) {
    std::optional<WriteStep> step = RunKilledAtStep(n, work);
    if (!step) return false;
    if (*step == wanted) return true;
  }
  return false;
}

}  // namespace fenq::test
