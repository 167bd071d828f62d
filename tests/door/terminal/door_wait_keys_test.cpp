// The door's waits and the local keyboard: a wait that watched the keyboard
// tells it what it saw, so the look for a key after the wait costs no poll
// of its own, and no key is ever lost for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string_view>

#include "door/terminal/door_wait.h"
#include "platform/clock.h"
#include "platform/console/keyboard.h"
#include "tests/support/door_test_session.h"
#include "tests/support/test_pipe.h"

namespace fenq::test {
namespace {

// A real clock and the keyboard on a pipe: what is written is typed.
class WaitAndKeys : public DoorTestSession {
 protected:
  WaitAndKeys() {
    s.devices.clock = &realClock;
    s.devices.keyboard = &keyboard;
  }
  void Type(std::string_view keys) {
    ASSERT_EQ(write(keys_.fds[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  TestPipe keys_;
  RealClock realClock;
  TerminalKeyboard keyboard{keys_.fds[0]};
};

TEST_F(WaitAndKeys, AKeyTypedAfterAWaitThatSawNoneEndsTheNextWaitAndIsRead) {
  WaitForInput(s, 0);
  Type("k");
  EXPECT_EQ(keyboard.PollKey(), "") << "the wait has just looked";
  WaitForInput(s, 5000);  // ends at once: the key is there
  EXPECT_EQ(keyboard.PollKey(), "k");
}

TEST_F(WaitAndKeys, AKeyTypedDuringADelayIsReadAfterIt) {
  WaitForInput(s, 0);
  Type("d");
  WaitForLine(s, 0);  // a delay's wait, which leaves the keyboard alone
  EXPECT_EQ(keyboard.PollKey(), "d");
}

}  // namespace
}  // namespace fenq::test
