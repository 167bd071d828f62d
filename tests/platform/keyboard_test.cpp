#include "platform/console/keyboard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <string_view>

namespace fenq {
namespace {

std::string DecodeAll(std::string_view bytes) {
  KeyDecoder d;
  d.Feed(bytes);
  std::string out;
  for (std::string k = d.Next(true); !k.empty(); k = d.Next(true)) out += k + "|";
  return out;
}

TEST(KeyDecoder, TerminalSequencesBecomePcKeys) {
  struct Case {
    const char* intent;
    std::string bytes;
    std::string key;
  } cases[] = {
      {"plain letter", "a", "a"},
      {"Enter", "\r", "\r"},
      {"DEL is Backspace", "\x7f", "\b"},
      {"lone ESC", "\x1b", "\x1b"},
      {"xterm F1", "\x1bOP", ExtendedKey(scan::F1)},
      {"vt F5", "\x1b[15~", ExtendedKey(scan::F5)},
      {"F8", "\x1b[19~", ExtendedKey(scan::F8)},
      {"F10", "\x1b[21~", ExtendedKey(scan::F10)},
      {"Linux console F3", "\x1b[[C", ExtendedKey(scan::F3)},
      {"Up", "\x1b[A", ExtendedKey(scan::Up)},
      {"Down in application mode", "\x1bOB", ExtendedKey(scan::Down)},
      {"PgDn", "\x1b[6~", ExtendedKey(scan::PgDn)},
      {"Del", "\x1b[3~", ExtendedKey(scan::Del)},
      {"Home", "\x1b[H", ExtendedKey(scan::Home)},
      {"Alt-X", "\x1bx", ExtendedKey(45)},
      {"Alt-N", "\x1bN", ExtendedKey(49)},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.bytes), c.key + "|") << c.intent;
}

TEST(KeyDecoder, IncompleteSequenceWaitsForItsRest) {
  KeyDecoder d;
  d.Feed("\x1b[");
  EXPECT_EQ(d.Next(false), "");
  d.Feed("21~q");
  EXPECT_EQ(d.Next(false), ExtendedKey(scan::F10));
  EXPECT_EQ(d.Next(false), "q");
}

TEST(KeyDecoder, UnknownSequenceIsDroppedWhole) { EXPECT_EQ(DecodeAll("\x1b[99;5Zq"), "q|"); }

TEST(KeyDecoder, SeveralKeysInOneRead) { EXPECT_EQ(DecodeAll("ab\x1b[Ac"), "a|b|" + ExtendedKey(scan::Up) + "|c|"); }

}  // namespace
}  // namespace fenq

namespace fenq {
namespace {

// The keyboard on a pipe: what is written is what was typed.
class KeysOnAPipe : public ::testing::Test {
 protected:
  KeysOnAPipe() {
    EXPECT_EQ(pipe(fds), 0);
    keyboard = std::make_unique<TerminalKeyboard>(fds[0]);
  }
  ~KeysOnAPipe() override {
    close(fds[0]);
    if (fds[1] >= 0) close(fds[1]);
  }
  void Type(std::string_view keys) { ASSERT_EQ(write(fds[1], keys.data(), keys.size()), ssize_t(keys.size())); }

  int fds[2] = {-1, -1};
  std::unique_ptr<TerminalKeyboard> keyboard;
};

// After a wait that watched the keyboard the door looks for a key without a
// poll of its own: the wait's word stands until the next wait, and a key
// typed meanwhile is never lost, only taken after that next wait.
TEST_F(KeysOnAPipe, AWaitsWordStandsUntilTheNextWaitAndNoKeyIsLost) {
  Type("a");
  EXPECT_EQ(keyboard->PollKey(), "a") << "no wait has spoken yet: the keyboard looks itself";
  keyboard->Waited(0);
  Type("b");
  EXPECT_EQ(keyboard->PollKey(), "") << "typed after the wait looked";
  EXPECT_EQ(keyboard->PollKey(), "");
  keyboard->Waited(POLLIN);
  EXPECT_EQ(keyboard->PollKey(), "b");
  keyboard->Waited(0);
  Type("c");
  keyboard->Unwatched();  // a wait that left the keyboard out, a delay
  EXPECT_EQ(keyboard->PollKey(), "c");
}

// The sysop's terminal closed under a door that plays on with its caller:
// poll() reports it ready at once, for ever. The keyboard gives up its
// descriptor, so the door's waits no longer spin on it, and what was typed
// before the close is still read.
TEST_F(KeysOnAPipe, AClosedTerminalIsWaitedOnNoMore) {
  Type("z");
  close(fds[1]);
  fds[1] = -1;
  pollfd p{keyboard->fd(), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 0), 1);
  keyboard->Waited(p.revents);
  EXPECT_EQ(keyboard->fd(), -1);
  EXPECT_EQ(keyboard->PollKey(), "z");
  EXPECT_EQ(keyboard->PollKey(), "");
}

TEST_F(KeysOnAPipe, AKeysWholeSequenceIsReadWhenTheWaitSawItsStart) {
  Type("\x1b[21~x");
  keyboard->Waited(POLLIN);
  EXPECT_EQ(keyboard->PollKey(), ExtendedKey(scan::F10));
  keyboard->Waited(0);
  EXPECT_EQ(keyboard->PollKey(), "x") << "read with the sequence, so no look was needed";
}

}  // namespace
}  // namespace fenq
