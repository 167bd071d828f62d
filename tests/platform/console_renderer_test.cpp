#include "platform/console/console_renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/console/screen_model.h"
#include "platform/text/cp437.h"
#include "tests/platform/console_steps.h"
#include "tests/support/fakes/fake_curses.h"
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

// The first difference between a shown cell and the model's, or "".
using CellCheck = std::string (*)(const void* shown, int row, int column, const Cell& cell);

std::string FirstDifference(const ScreenModel& model, const void* shown, CellCheck check) {
  for (int r = 1; r <= ScreenModel::kRows; ++r)
    for (int c = 1; c <= ScreenModel::kColumns; ++c)
      if (std::string d = check(shown, r, c, model.At(r, c)); !d.empty())
        return "row " + std::to_string(r) + " column " + std::to_string(c) + ": " + d;
  return "";
}

std::string HandedDifference(const void* shown, int row, int column, const Cell& cell) {
  const FakeCurses::Drawn& d = static_cast<const FakeCurses*>(shown)->At(row, column);
  const int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 0x07;
  const bool blink = (cell.attr & 0x80) != 0;
  if (static_cast<char32_t>(d.ch) != Cp437ToUnicode(cell.ch)) return "another glyph";
  if (d.pair != 1 + fg * 8 + bg) return "another colour pair";
  if (((d.attrs & A_BLINK) != 0) != blink) return "blink differs";
  return "";
}

// What a person sees: a blank shows its background alone (curses may
// erase a run of blanks rather than write them, which keeps no foreground).
std::string ShownDifference(const void* shown, int row, int column, const Cell& cell) {
  const VtCell& v = static_cast<const VtScreen*>(shown)->At(row, column);
  if (v.ch != Cp437ToUnicode(cell.ch)) return "another glyph";
  if (VtScreen::PcColour(v.bg) != ((cell.attr >> 4) & 0x07)) return "another background";
  if (cell.ch == ' ') return "";
  if (VtScreen::PcColour(v.fg) != (cell.attr & 0x0F)) return "another foreground";
  if (v.blink != ((cell.attr & 0x80) != 0)) return "blink differs";
  return "";
}

class RendererOnFakeCurses : public ::testing::Test {
 protected:
  RendererOnFakeCurses()
      : renderer(OpenCursesRenderer(curses.Table(), std::fopen("/dev/null", "r"), std::fopen("/dev/null", "w"))) {
    curses.ClearCounts();  // what taking the terminal over took
  }

  // Applies the steps up to and including last, drawing after each.
  void DrawSteps(int last) {
    for (int step = 0; step <= last; ++step) {
      ApplyConsoleStep(model, step);
      renderer->Render(model);
    }
  }

  FakeCurses curses;
  ScreenModel model;
  std::unique_ptr<ConsoleRenderer> renderer;
};

// A door waiting at a question changes one cell a second: curses must be
// handed that cell alone, and nothing at all when nothing changed.
TEST_F(RendererOnFakeCurses, HandsCursesOnlyTheCellsThatChanged) {
  ASSERT_NE(renderer, nullptr);
  DrawSteps(0);
  EXPECT_EQ(curses.added.size(), 2000u) << "the first draw is the whole screen";
  EXPECT_EQ(curses.refreshes, 1);

  struct Case {
    const char* intent;
    int step;
    std::vector<std::pair<int, int>> cells;
    int refreshes;
    int cursorSets;
  } cases[] = {
      {"the time-out bar's next block", 1, {{20, 10}}, 1, 0},
      {"the cursor alone", 2, {}, 1, 0},
      {"a word",
       3,
       {{10, 5}, {10, 6}, {10, 7}, {10, 8}, {10, 9}, {10, 10}, {10, 11}, {10, 12}, {10, 13}, {10, 14}, {10, 15}},
       1,
       0},
      {"the cursor hidden", 7, {}, 1, 1},
      {"and shown", 8, {}, 1, 1},
      {"a cell written over with what it holds", 9, {}, 1, 0},
  };
  for (const Case& c : cases) {
    curses.ClearCounts();
    ApplyConsoleStep(model, c.step);
    renderer->Render(model);
    EXPECT_EQ(curses.added, c.cells) << c.intent;
    EXPECT_EQ(curses.refreshes, c.refreshes) << c.intent;
    EXPECT_EQ(curses.cursorSets, c.cursorSets) << c.intent;
    curses.ClearCounts();
    renderer->Render(model);
    EXPECT_TRUE(curses.added.empty()) << c.intent << ", drawn again unchanged";
    EXPECT_EQ(curses.refreshes, 0) << c.intent << ", drawn again unchanged";
  }
}

TEST_F(RendererOnFakeCurses, WhatCursesIsHandedIsTheModelAfterEveryChange) {
  ASSERT_NE(renderer, nullptr);
  for (int step = 0; step < kConsoleSteps; ++step) {
    ApplyConsoleStep(model, step);
    renderer->Render(model);
    EXPECT_EQ(FirstDifference(model, &curses, HandedDifference), "") << "step " << step;
    EXPECT_EQ(curses.cursor, std::make_pair(model.cursorRow() - 1, model.cursorColumn() - 1)) << "step " << step;
    EXPECT_EQ(curses.visibility, model.cursorHidden ? 0 : 1) << "step " << step;
  }
}

// The sysop's shell had the terminal: everything is drawn anew after it,
// the cursor's visibility too, though the model did not change.
TEST_F(RendererOnFakeCurses, AfterTheShellTheWholeScreenIsDrawnAgain) {
  ASSERT_NE(renderer, nullptr);
  DrawSteps(1);
  renderer->Suspend();
  curses.ClearCounts();
  renderer->Render(model);
  EXPECT_TRUE(curses.added.empty()) << "nothing is drawn while the shell has the terminal";
  renderer->Resume();
  renderer->Render(model);
  EXPECT_EQ(curses.added.size(), 2000u);
  EXPECT_EQ(curses.cursorSets, 1);
  EXPECT_EQ(FirstDifference(model, &curses, HandedDifference), "");
}

// The oracle on a real terminal: ncursesw draws each step, and the emulated
// console shows the model's every cell, colour and blink, and its cursor.
TEST(ConsoleRenderer, TheShownConsoleIsTheModelAfterEveryChange) {
  TempDir dir;
  ConsoleSession console({{BuiltProgram("render_probe"), "steps"}, dir.path(), {}});
  ScreenModel expected;
  for (int step = 0; step < kConsoleSteps; ++step) {
    ApplyConsoleStep(expected, step);
    if (step > 0) console.Type(" ");
    bool shown = console.WaitUntil([&](const VtScreen& vt) {
      return FirstDifference(expected, &vt, ShownDifference).empty() &&
             (expected.cursorHidden ||
              (vt.cursorRow() == expected.cursorRow() && vt.cursorColumn() == expected.cursorColumn()));
    });
    EXPECT_TRUE(shown) << "step " << step << ": " << FirstDifference(expected, &console.screen(), ShownDifference)
                       << "\n"
                       << console.screen().Text();
  }
  console.Type("q");
  EXPECT_EQ(console.WaitExit(), 0);
}

}  // namespace
}  // namespace fenq::test
