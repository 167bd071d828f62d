#include <gtest/gtest.h>

#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

TEST(ConsoleRenderer, DrawsTheModelAndReadsPcKeysThenGivesTheTerminalBack) {
  TempDir dir;
  ConsoleSession console({{BuiltProgram("render_probe")}, dir.path(), {}});
  ASSERT_TRUE(console.WaitForText("Hello █░ world")) << console.screen().Text();
  const VtCell& h = console.screen().At(1, 1);
  EXPECT_EQ(VtScreen::PcColour(h.fg) % 8, 4);  // red; bright by bold or by a bright colour
  EXPECT_EQ(VtScreen::PcColour(h.bg), 1);
  console.Type("\x1b[21~");  // F10
  ASSERT_TRUE(console.WaitForText("keys: 0 68")) << console.screen().Text();
  console.Type("x\x7f");
  ASSERT_TRUE(console.WaitForText("keys: 0 68 120 8"));
  console.Type("q");
  EXPECT_EQ(console.WaitExit(), 0);
  EXPECT_TRUE(SameTermios(console.termiosAtStart(), console.TermiosNow()));
}

}  // namespace
}  // namespace fenq::test
