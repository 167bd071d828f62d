// A caller's line that ends while the door takes none of its input: a caller
// who has typed more than the door has read yet (a flood, or keys typed
// through a verdict's pause) and hangs up. The door's next wait ends at once
// with the carrier gone, not at the door's next write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "door/line/line_stack.h"
#include "door/record/door_session.h"
#include "door/terminal/door_wait.h"
#include "platform/clock.h"
#include "platform/serial/serial_driver.h"
#include "platform/serial/serial_real_ports.h"
#include "tests/support/pty_harness.h"

namespace fenq {
namespace {

// The caller's end of a line the door adopts: what it types, and its
// hang-up.
struct CallerEnd {
  int doorFd = -1;
  std::function<void(std::string_view)> type;
  std::function<void()> hangUp;
};

struct EndCase {
  const char* intent;
  std::function<CallerEnd()> connect;
};

TEST(LineEnd, AHangUpIsSeenAtOnceWhileTheDoorTakesNoInput) {
  int pair[2] = {-1, -1};
  std::unique_ptr<test::CallerLine> pty;
  const EndCase cases[] = {
      {"a socket",
       [&] {
         EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
         fcntl(pair[1], F_SETFL, O_NONBLOCK);
         return CallerEnd{pair[0], [&](std::string_view b) { (void)!write(pair[1], b.data(), b.size()); },
                          [&] { close(pair[1]); }};
       }},
      {"a pty",
       [&] {
         pty = std::make_unique<test::CallerLine>();
         int fd = open(pty->slavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
         return CallerEnd{fd, [&](std::string_view b) { pty->Send(b); }, [&] { pty->HangUp(); }};
       }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.intent);
    CallerEnd caller = c.connect();
    RealClock clock;
    SerialDriver driver(std::make_unique<RealSerialPorts>());
    driver.SerialAdoptFds(1, caller.doorFd, caller.doorFd);
    ASSERT_EQ(driver.SerialOpen(1, 2400, 0, 1, 8), 0);
    LineStack lines;
    DoorSession s;
    s.line.state = LineState::Remote;
    s.line.baudRate = 2400;
    s.devices.clock = &clock;
    s.devices.line = &BuildPortLine(lines, driver, 1, clock);
    RemoteLine& line = *s.devices.line;

    // The caller types until the door's buffers are full: it polls the line
    // for input no more.
    for (int burst = 0; burst < 100 && line.fd() >= 0; ++burst) {
      caller.type(std::string(4096, 'x'));
      WaitForLine(s, 1000);
    }
    ASSERT_EQ(line.fd(), -1);
    ASSERT_TRUE(line.Carrier());
    ASSERT_EQ(line.Unsent(), 0u) << "no write of the door's can find the caller gone";

    caller.hangUp();
    WaitForLine(s, 10000);
    EXPECT_FALSE(line.Carrier()) << "the wait saw the hang-up";
    driver.SerialClose(1);
    close(caller.doorFd);
  }
  close(pair[0]);
}

}  // namespace
}  // namespace fenq
