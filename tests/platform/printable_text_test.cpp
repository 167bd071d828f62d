/*
 * Feeds PrintableText plain text, terminal control sequences and raw bytes, and compares the whole
 * result: a control byte turns into one question mark, so the length stays the same, and bytes
 * from 0x80 up pass unchanged.
 */
#include "platform/text/printable_text.h"

#include <gtest/gtest.h>

namespace fenq {
namespace {

TEST(PrintableText, ControlBytesBecomeQuestionMarksOneForOne) {
  struct Case {
    const char* intent;
    std::string in;
    std::string out;
  } cases[] = {
      {"plain text is kept", "Ann Smith", "Ann Smith"},
      {"an OSC title sequence cannot act", "\x1b]0;pwned\x07", "?]0;pwned?"},
      {"a CSI clear cannot act", "A\x1b[2JB", "A?[2JB"},
      {"NUL, DEL and the C0 edges", std::string("\0\x1f\x7f", 3), "???"},
      {"code page 437 letters and boxes are kept", "\x81\xb0\xdb\xff", "\x81\xb0\xdb\xff"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableText(c.in), c.out) << c.intent;
}

}  // namespace
}  // namespace fenq
