#include "platform/console/keyboard.h"

#include <gtest/gtest.h>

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
