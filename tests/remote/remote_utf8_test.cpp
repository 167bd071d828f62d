// The UTF8 option: a caller on a UTF-8 terminal gets every code-page-437
// glyph as its Unicode character, the logo's blocks among them, and each
// character typed is one key.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "tests/remote/remote_fixture.h"

namespace fenq::test {
namespace {

using namespace std::chrono_literals;

// Strict UTF-8: no stray or missing continuation bytes, no overlong forms,
// no surrogates, nothing past U+10FFFF. Returns the offset of the first
// fault, or npos.
std::size_t FirstUtf8Fault(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    int more = b < 0x80 ? 0 : b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
    if (more < 0 || text.size() - i <= static_cast<std::size_t>(more)) return i;
    char32_t code = more == 0 ? b : b & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
      auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return i;
      code = (code << 6) | (c & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[more] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return i;
    i += static_cast<std::size_t>(more) + 1;
  }
  return std::string_view::npos;
}

int Count(const std::string& text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(RemoteUtf8, TheCallerGetsUtf8AndTypesOneKeyPerCharacter) {
  SocketCaller caller(SocketCaller::Kind::UnixPair, VtScreen::Encoding::Utf8);
  const std::string drop = Door32Sys(2, caller.doorFd());
  RemoteNode node("DOOR32.SYS", drop);
  node.Start({"UTF8"});
  caller.CloseDoorEnd();
  ASSERT_TRUE(caller.Sees("Press any key to continue.")) << caller.screen().Text();
  // The logo is drawn in full, lower and upper half blocks.
  EXPECT_TRUE(caller.screen().Contains("\u2588\u2588\u2588")) << caller.screen().Text();
  EXPECT_TRUE(caller.screen().Contains("\u2584")) << caller.screen().Text();
  EXPECT_TRUE(caller.screen().Contains("\u2580")) << caller.screen().Text();
  // é in two reads is one key.
  caller.Send("\xc3");
  caller.Send("\xa9");
  ASSERT_TRUE(caller.Sees("[Q] Quit Game")) << caller.screen().Text();
  caller.Send("2");
  ASSERT_TRUE(caller.Sees("Time-Out Bar")) << caller.screen().Text();
  // At a question ½ (two bytes, a glyph of the code page, so a key) is one
  // wrong answer; a second key from its bytes would answer the next
  // question too.
  caller.Send("\xc2\xbd");
  ASSERT_TRUE(caller.Sees("In-Correct: 1")) << caller.screen().Text();
  ASSERT_TRUE(caller.Sees("Time-Out Bar")) << caller.screen().Text();
  caller.Send("1");
  ASSERT_TRUE(caller.Sees("Correct:  1")) << caller.screen().Text();
  EXPECT_TRUE(caller.screen().Contains("In-Correct: 1")) << caller.screen().Text();
  caller.HangUp();
  EXPECT_EQ(node.door->WaitExit(5s), 0);

  const std::string& got = caller.received();
  EXPECT_EQ(FirstUtf8Fault(got), std::string_view::npos) << "all of it UTF-8";
  EXPECT_EQ(Count(got, "-= IN-CORRECT =-"), 1);
  // Controls and sequences pass as they are: the ANSI clear screen, colours.
  EXPECT_NE(got.find("\f\x1b[2J\x1b[H"), std::string::npos);
  EXPECT_NE(got.find("\x1b[1;31;40m"), std::string::npos);
  EXPECT_NE(node.door->output().find("Carrier Dropped"), std::string::npos);
  EXPECT_EQ(node.dir.Read("DOOR32.SYS"), drop);
  std::vector<std::string> log = DoorLogEvents(node.dir);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find(", telnet, UTF-8"), std::string::npos) << log.front();
}

}  // namespace
}  // namespace fenq::test
