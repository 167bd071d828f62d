// SIGHUP and SIGTERM as events of the waiting loop.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>

#include "platform/serial/serial_driver.h"
#include "platform/signal_events.h"

namespace fenq {
namespace {

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

void Marker(int) {}

// main() catches the signals before anything else; one that comes before
// the SignalEvents exists is its event all the same, also when the program
// was started with the signals blocked. In a child: the handlers stay.
TEST(SignalEvents, ASignalCaughtBeforeTheEventsExistIsTheirFirstEvent) {
  pid_t child = fork();
  if (child == 0) {
    sigset_t both;
    sigemptyset(&both);
    sigaddset(&both, SIGHUP);
    sigaddset(&both, SIGTERM);
    sigprocmask(SIG_BLOCK, &both, nullptr);
    CatchHangupSignals();
    raise(SIGTERM);
    SignalEvents events;
    bool ok = events.installed() && Readable(events.fd()) && events.Pending() && events.LastSignal() == SIGTERM;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(SignalEvents, ASignalBecomesAnEventAndTheOldHandlerComesBack) {
  struct sigaction mine {};
  mine.sa_handler = Marker;
  sigemptyset(&mine.sa_mask);
  struct sigaction oldHup {};
  sigaction(SIGHUP, &mine, &oldHup);
  {
    SignalEvents events;
    ASSERT_TRUE(events.installed());
    SignalEvents second;
    EXPECT_FALSE(second.installed());  // one set of handlers per process
    EXPECT_EQ(second.fd(), -1);
    EXPECT_FALSE(events.Pending());
    EXPECT_FALSE(Readable(events.fd()));

    raise(SIGHUP);
    EXPECT_TRUE(Readable(events.fd()));
    EXPECT_TRUE(events.Pending());
    EXPECT_EQ(events.LastSignal(), SIGHUP);
    // Emptied by Pending(): a loop that goes on waiting does not spin.
    EXPECT_FALSE(Readable(events.fd()));
    EXPECT_TRUE(events.Pending());

    raise(SIGTERM);
    EXPECT_EQ(events.LastSignal(), SIGTERM);
  }
  struct sigaction now {};
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, Marker);
  sigaction(SIGHUP, &oldHup, nullptr);
  // A new instance starts without the old event.
  SignalEvents again;
  ASSERT_TRUE(again.installed());
  EXPECT_FALSE(again.Pending());
}

}  // namespace
}  // namespace fenq
