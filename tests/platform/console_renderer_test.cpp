#include "platform/console/console_renderer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console/curses_library.h"
#include "platform/console/screen_model.h"
#include "platform/console/terminal_strings.h"
#include "platform/text/cp437.h"
#include "tests/platform/console_steps.h"
#include "tests/support/fakes/fake_terminfo.h"
#include "tests/support/pty_harness.h"
#include "tests/support/test_names.h"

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

// Under a locale of another character set the glyphs still go out in
// UTF-8: the character type is switched to it.
TEST(ConsoleRenderer, UnderALocaleOfAnotherCharacterSetTheGlyphsAreStillUtf8) {
  for (const char* locale : {"C", "POSIX"}) {
    TempDir dir;
    ConsoleSession console({{BuiltProgram("render_probe")}, dir.path(), {{"LANG", locale}}});
    EXPECT_TRUE(console.WaitForText("Hello █░ world")) << locale << "\n" << console.screen().Text();
    console.Type("q");
    EXPECT_EQ(console.WaitExit(), 0);
  }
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

// The fake terminal has 256 colours: every PC colour is its own colour.
std::string WrittenDifference(const void* shown, int row, int column, const Cell& cell) {
  const FakeTerminfo::Shown& s = static_cast<const FakeTerminfo*>(shown)->At(row, column);
  if (s.ch != Cp437ToUnicode(cell.ch)) return "another glyph";
  if (s.bg < 0 || VtScreen::PcColour(s.bg) != ((cell.attr >> 4) & 0x07)) return "another background";
  if (cell.ch == ' ') return "";  // an erased blank keeps its background alone
  if (s.fg < 0 || VtScreen::PcColour(s.fg) != (cell.attr & 0x0F)) return "another foreground";
  if (s.blink != ((cell.attr & 0x80) != 0)) return "blink differs";
  if (s.bold || s.reverse) return "bold or reverse";
  return "";
}

// What a person sees: a blank shows its background alone.
std::string ShownDifference(const void* shown, int row, int column, const Cell& cell) {
  const VtCell& v = static_cast<const VtScreen*>(shown)->At(row, column);
  if (v.ch != Cp437ToUnicode(cell.ch)) return "another glyph";
  if (VtScreen::PcColour(v.bg) != ((cell.attr >> 4) & 0x07)) return "another background";
  if (cell.ch == ' ') return "";
  if (VtScreen::PcColour(v.fg) != (cell.attr & 0x0F)) return "another foreground";
  if (v.blink != ((cell.attr & 0x80) != 0)) return "blink differs";
  return "";
}

// Sets TERM for the test's own process while it lives.
class TermVariable {
 public:
  explicit TermVariable(const char* value) {
    if (const char* before = std::getenv("TERM")) before_ = before;
    if (value != nullptr)
      setenv("TERM", value, 1);
    else
      unsetenv("TERM");
  }
  ~TermVariable() {
    if (before_)
      setenv("TERM", before_->c_str(), 1);
    else
      unsetenv("TERM");
  }
  TermVariable(const TermVariable&) = delete;
  TermVariable& operator=(const TermVariable&) = delete;

 private:
  std::optional<std::string> before_;
};

class RendererOnFakeTerminfo : public ::testing::Test {
 protected:
  // The description as a test leaves it, then the renderer on it.
  void Open(const std::function<void(FakeTerminfo&)>& describe = {}) {
    if (describe) describe(terminal);
    renderer = OpenTerminfoRenderer(terminal.Table(), -1, terminal.outFd(), &problem);
  }

  // Applies the steps up to and including last, drawing after each.
  void DrawSteps(int last) {
    for (int step = 0; step <= last; ++step) {
      ApplyConsoleStep(model, step);
      renderer->Render(model);
    }
    terminal.Take();
  }

  std::string Move(int row, int column) {
    return "\x1b{cup " + std::to_string(row - 1) + "," + std::to_string(column - 1) + "}";
  }

  TermVariable term{"fake"};
  FakeTerminfo terminal;
  ScreenModel model;
  std::string problem;
  std::unique_ptr<ConsoleRenderer> renderer;
};

// A door waiting at a question changes one cell a second: the renderer
// must write that cell alone, in one write, and nothing at all when nothing
// changed.
TEST_F(RendererOnFakeTerminfo, WritesOnlyTheCellsThatChangedInOneWrite) {
  Open();
  ASSERT_NE(renderer, nullptr) << problem;
  ApplyConsoleStep(model, 0);
  renderer->Render(model);
  EXPECT_EQ(terminal.Take().size(), 1u);
  EXPECT_EQ(terminal.written.size(), 2000u) << "the first draw is the whole screen";

  struct Case {
    const char* intent;
    int step;
    std::vector<std::pair<int, int>> cells;
    std::size_t writes;
  } cases[] = {
      {"the time-out bar's next block", 1, {{20, 10}}, 1},
      {"the cursor alone", 2, {}, 1},
      {"a word",
       3,
       {{10, 5}, {10, 6}, {10, 7}, {10, 8}, {10, 9}, {10, 10}, {10, 11}, {10, 12}, {10, 13}, {10, 14}, {10, 15}},
       1},
      {"the cursor hidden", 7, {}, 1},
      {"and shown", 8, {}, 1},
      {"a cell written over with what it holds", 9, {}, 0},
  };
  for (const Case& c : cases) {
    ApplyConsoleStep(model, c.step);
    renderer->Render(model);
    std::vector<std::string> writes = terminal.Take();
    EXPECT_EQ(terminal.written, c.cells) << c.intent;
    EXPECT_EQ(writes.size(), c.writes) << c.intent;
    renderer->Render(model);
    EXPECT_TRUE(terminal.Take().empty()) << c.intent << ", drawn again unchanged";
  }
  EXPECT_EQ(terminal.faults, std::vector<std::string>{});
}

// What one changed cell costs: the move to it, its attribute when the
// terminal is not drawing in it already, its glyph, and the cursor back
// where the model has it (none while the cursor is hidden).
TEST_F(RendererOnFakeTerminfo, OneChangedCellIsAMoveTheAttributeAndTheGlyph) {
  Open();
  ASSERT_NE(renderer, nullptr) << problem;
  DrawSteps(0);  // the last cell written is row 25's last: grey on black
  const std::string yellowOnBlack = "\x1b{sgr0}\x1b{fg 11}\x1b{bg 0}", block = "█";
  struct Case {
    const char* intent;
    std::function<void(ScreenModel&)> change;
    std::string bytes;
  } cases[] = {
      {"a block in a new colour", [](ScreenModel& m) { m.Put(20, 10, 0xDB, Attribute(14, 0)); },
       Move(20, 10) + yellowOnBlack + block + Move(19, 54)},
      {"the next block in that colour", [](ScreenModel& m) { m.Put(20, 11, 0xDB, Attribute(14, 0)); },
       Move(20, 11) + block + Move(19, 54)},
      {"the cursor hidden", [](ScreenModel& m) { m.cursorHidden = true; }, "\x1b{civis}"},
      {"a block with the cursor hidden", [](ScreenModel& m) { m.Put(20, 12, 0xDB, Attribute(14, 0)); },
       Move(20, 12) + block},
      {"the next one: the cursor is there already", [](ScreenModel& m) { m.Put(20, 13, 0xDB, Attribute(14, 0)); },
       block},
      {"the cursor shown again", [](ScreenModel& m) { m.cursorHidden = false; }, Move(19, 54) + "\x1b{cnorm}"},
  };
  for (const Case& c : cases) {
    c.change(model);
    renderer->Render(model);
    EXPECT_EQ(terminal.TakeAll(), c.bytes) << c.intent;
  }
}

TEST_F(RendererOnFakeTerminfo, WhatIsShownIsTheModelAfterEveryChange) {
  Open();
  ASSERT_NE(renderer, nullptr) << problem;
  for (int step = 0; step < kConsoleSteps; ++step) {
    ApplyConsoleStep(model, step);
    renderer->Render(model);
    terminal.Take();
    EXPECT_EQ(FirstDifference(model, &terminal, WrittenDifference), "") << "step " << step;
    if (!model.cursorHidden) {
      EXPECT_EQ(terminal.cursor, std::make_pair(model.cursorRow() - 1, model.cursorColumn() - 1)) << "step " << step;
    }
    EXPECT_EQ(terminal.cursorHidden, model.cursorHidden) << "step " << step;
  }
  EXPECT_TRUE(terminal.ownScreen);
  EXPECT_EQ(terminal.faults, std::vector<std::string>{});
  EXPECT_EQ(terminal.liveDescriptions, 0) << "the description is let go once read";
  renderer.reset();
  terminal.Take();
  EXPECT_FALSE(terminal.ownScreen) << "the terminal's own screen is given back";
  EXPECT_FALSE(terminal.cursorHidden);
}

// The sysop's shell had the terminal: everything is drawn anew after it,
// the cursor's visibility too, though the model did not change.
TEST_F(RendererOnFakeTerminfo, AfterTheShellTheWholeScreenIsDrawnAgain) {
  Open();
  ASSERT_NE(renderer, nullptr) << problem;
  DrawSteps(7);  // the cursor hidden
  renderer->Suspend();
  terminal.Take();
  EXPECT_FALSE(terminal.ownScreen);
  EXPECT_FALSE(terminal.cursorHidden);
  renderer->Render(model);
  EXPECT_TRUE(terminal.Take().empty()) << "nothing is drawn while the shell has the terminal";
  renderer->Resume();
  EXPECT_EQ(terminal.Take().size(), 1u);
  EXPECT_EQ(terminal.written.size(), 2000u);
  EXPECT_TRUE(terminal.ownScreen);
  EXPECT_TRUE(terminal.cursorHidden);
  EXPECT_EQ(FirstDifference(model, &terminal, WrittenDifference), "");
  renderer->Render(model);
  EXPECT_TRUE(terminal.Take().empty()) << "the model did not change";
  EXPECT_EQ(terminal.faults, std::vector<std::string>{});
}

TEST_F(RendererOnFakeTerminfo, TheBellRingsAtOnce) {
  Open();
  ASSERT_NE(renderer, nullptr) << problem;
  renderer->Bell();
  EXPECT_EQ(terminal.TakeAll(), "\x1b{bel}");
  EXPECT_EQ(terminal.bells, 1);
}

// A terminal smaller than the PC's screen shows what fits; one whose last
// write in the corner would scroll it keeps that one cell blank.
TEST(ConsoleRenderer, WhatDoesNotFitTheTerminalIsLeftOut) {
  TermVariable term("fake");
  struct Case {
    const char* intent;
    std::function<void(FakeTerminfo&)> describe;
    int rows, columns;
    bool corner;
  } cases[] = {
      {"24 lines of 70 columns",
       [](FakeTerminfo& t) {
         t.numbers["lines"] = 24;
         t.numbers["cols"] = 70;
       },
       24, 70, true},
      {"margins without the newline glitch", [](FakeTerminfo& t) { t.flags.erase("xenl"); }, 25, 80, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intent);
    FakeTerminfo terminal;
    c.describe(terminal);
    std::unique_ptr<ConsoleRenderer> r = OpenTerminfoRenderer(terminal.Table(), -1, terminal.outFd());
    ASSERT_NE(r, nullptr);
    ScreenModel m;
    for (int row = 1; row <= ScreenModel::kRows; ++row)
      for (int column = 1; column <= ScreenModel::kColumns; ++column) m.Put(row, column, 0xB1, Attribute(15, 1));
    m.Locate(25, 80);
    r->Render(m);
    terminal.Take();
    std::size_t cells = static_cast<std::size_t>(c.rows * c.columns) - (c.corner ? 0 : 1);
    EXPECT_EQ(terminal.written.size(), cells);
    EXPECT_EQ(terminal.At(c.rows, c.columns).bg, c.corner ? 4 : -1);
    EXPECT_EQ(terminal.faults, std::vector<std::string>{});
  }
}

// The PC attribute as each kind of terminal can show it.
TEST(TerminalStrings, EachAttributeAsTheTerminalCanShowIt) {
  TermVariable term("fake");
  struct Case {
    const char* intent;
    std::function<void(FakeTerminfo&)> describe;
    std::uint8_t attr;
    std::string bytes;
  } cases[] = {
      {"bright yellow on blue, 256 colours", {}, Attribute(14, 1), "\x1b{sgr0}\x1b{fg 11}\x1b{bg 4}"},
      {"blinking red", {}, 0x80 | Attribute(4, 0), "\x1b{sgr0}\x1b{blink}\x1b{fg 1}\x1b{bg 0}"},
      {"bright on 8 colours: bold", [](FakeTerminfo& t) { t.numbers["colors"] = 8; }, Attribute(14, 1),
       "\x1b{sgr0}\x1b{bold}\x1b{fg 3}\x1b{bg 4}"},
      {"no blink: reverse", [](FakeTerminfo& t) { t.strings.erase("blink"); }, 0x80 | Attribute(7, 0),
       "\x1b{sgr0}\x1b{rev}\x1b{fg 7}\x1b{bg 0}"},
      {"setf and setb number colours as the PC",
       [](FakeTerminfo& t) {
         t.strings.erase("setaf");
         t.strings.erase("setab");
         t.strings["setf"] = "\x1b{fg %d}";
         t.strings["setb"] = "\x1b{bg %d}";
       },
       Attribute(14, 1), "\x1b{sgr0}\x1b{fg 14}\x1b{bg 1}"},
      {"no colours: bright is bold", [](FakeTerminfo& t) { t.numbers.erase("colors"); }, Attribute(14, 1),
       "\x1b{sgr0}\x1b{bold}"},
      {"no way back to plain text: colours alone", [](FakeTerminfo& t) { t.strings.erase("sgr0"); },
       0x80 | Attribute(9, 2), "\x1b{fg 12}\x1b{bg 2}"},
  };
  for (const Case& c : cases) {
    FakeTerminfo terminal;
    if (c.describe) c.describe(terminal);
    std::string problem;
    std::optional<TerminalStrings> t = TerminalStrings::Read(terminal.Table(), -1, problem);
    ASSERT_TRUE(t) << c.intent << ": " << problem;
    EXPECT_EQ(t->Attribute(c.attr), c.bytes) << c.intent;
  }
}

// A terminal that cannot be drawn on leaves the program headless, with the
// reason, and nothing of its description held.
TEST(TerminalStrings, ATerminalThatCannotBeDrawnOnIsRefusedWithTheReason) {
  struct Case {
    const char* intent;
    const char* term;
    std::function<void(FakeTerminfo&)> describe;
    std::string reason;
  } cases[] = {
      {"no TERM", nullptr, {}, "TERM is not set"},
      {"an empty TERM", "", {}, "TERM is not set"},
      {"a terminal unknown to the database", "vt999", [](FakeTerminfo& t) { t.setupError = 0; },
       "TERM=vt999 is not in the terminal database, or names no terminal in particular"},
      {"no database", "xterm", [](FakeTerminfo& t) { t.setupError = -1; }, "the terminal database cannot be found"},
      {"a terminal that cannot move its cursor", "dumb", [](FakeTerminfo& t) { t.strings.erase("cup"); },
       "TERM=dumb names a terminal that cannot move its cursor"},
      {"a hard-copy terminal", "tty33", [](FakeTerminfo& t) { t.flags["hc"] = 1; },
       "TERM=tty33 names a terminal that cannot move its cursor"},
  };
  for (const Case& c : cases) {
    TermVariable term(c.term);
    FakeTerminfo terminal;
    if (c.describe) c.describe(terminal);
    std::string problem;
    EXPECT_EQ(OpenTerminfoRenderer(terminal.Table(), -1, terminal.outFd(), &problem), nullptr) << c.intent;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << c.intent << ": " << problem;
    EXPECT_EQ(terminal.liveDescriptions, 0) << c.intent;
    EXPECT_TRUE(terminal.Take().empty()) << c.intent << ": nothing is written";
  }
}

TEST(TerminalStrings, PaddingIsLeftOut) {
  struct Case {
    const char* capability;
    const char* bytes;
  } cases[] = {
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},
      {"a$<1.5*/>b", "ab"},
      {"$<", "$<"},
      {"cost $<5 dollars>", "cost $<5 dollars>"},
      {"$5", "$5"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutPadding(c.capability), c.bytes) << c.capability;
}

// The oracle on a real terminal: each step drawn with the xterm
// description, the emulated console shows the model's every cell, colour
// and blink, and its cursor.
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

// A program that leaves SIGTERM and SIGINT to their default (fenqcfg, the
// probe) still gives the terminal back when one ends it: its modes, and the
// bytes that leave the terminal's own screen.
TEST(ConsoleRenderer, ASignalThatEndsTheProgramGivesTheTerminalBackFirst) {
  std::string error;
  std::optional<CursesLibrary> library = LoadCursesLibrary(error);
  ASSERT_TRUE(library) << error;
  std::string problem;
  std::optional<TerminalStrings> xterm;
  {
    TermVariable term("xterm-256color");
    xterm = TerminalStrings::Read(*library, -1, problem);
  }
  ASSERT_TRUE(xterm) << problem;
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    ConsoleSession console({{BuiltProgram("render_probe")}, dir.path(), {}});
    ASSERT_TRUE(console.WaitForText("Hello █░ world")) << console.screen().Text();
    kill(console.pid(), signal);
    EXPECT_EQ(console.WaitExit(), 128 + signal);
    EXPECT_TRUE(SameTermios(console.termiosAtStart(), console.TermiosNow()));
    const std::string leave = xterm->Move(25, 1) + xterm->leave;
    const std::string& output = console.output();
    EXPECT_TRUE(output.size() >= leave.size() && output.compare(output.size() - leave.size(), leave.size(), leave) == 0)
        << "the console's last bytes leave its screen";
  }
}

}  // namespace
}  // namespace fenq::test
