#include "platform/console/console_renderer.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "platform/console/screen_model.h"
#include "platform/text/cp437.h"

namespace fenq {

namespace {

// PC colour numbers in the order of the curses colour numbers' bits.
constexpr std::array<short, 8> kPcToCurses = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                              COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Only the character type is taken from the environment: numbers the door
// writes into drop files must keep their decimal point under any locale.
void EnsureUtf8Locale() {
  const char* current = std::setlocale(LC_CTYPE, "");
  if (current == nullptr || std::strstr(current, "UTF-8") == nullptr) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "");
  }
}

class CursesRenderer final : public ConsoleRenderer {
 public:
  CursesRenderer(FILE* in, FILE* out) : in_(in), out_(out) {
    screen_ = newterm(nullptr, out_, in_);
    if (screen_ == nullptr) return;
    set_term(screen_);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // No look for typed-ahead keys in the middle of a redraw: it costs a poll()
    // every few rows, and a redraw is never cut short by a key.
    typeahead(-1);
    // Until a screen has been through endwin() once, ncurses 6 flushes its
    // output at every cursor move, so a redraw leaves in one write per row
    // and the terminal shows it half drawn meanwhile. Once through, a redraw
    // is one write.
    endwin();
    refresh();
    if (has_colors()) {
      start_color();
      bright_ = COLORS >= 16;
      for (int fg = 0; fg < 16; ++fg)
        for (int bg = 0; bg < 8; ++bg) {
          short f = kPcToCurses[fg & 7];
          if (fg >= 8 && bright_) f = static_cast<short>(f + 8);
          init_pair(static_cast<short>(PairOf(fg, bg)), f, kPcToCurses[bg]);
        }
    }
    const char* blink = tigetstr(const_cast<char*>("blink"));
    hasBlink_ = blink != nullptr && blink != reinterpret_cast<const char*>(-1);
    drawn_.fill(Cell{0, 0xFF});
  }

  ~CursesRenderer() override {
    if (screen_ != nullptr) {
      if (!suspended_) endwin();
      delscreen(screen_);
    }
    std::fclose(in_);
    std::fclose(out_);
  }

  bool ok() const { return screen_ != nullptr; }

  void Render(const ScreenModel& screen) override {
    if (suspended_) return;
    if (screen.generation() == lastGeneration_ && screen.cursorHidden == cursorHidden_) return;
    lastGeneration_ = screen.generation();
    for (int r = 1; r <= ScreenModel::kRows; ++r)
      for (int c = 1; c <= ScreenModel::kColumns; ++c) {
        const Cell& cell = screen.At(r, c);
        Cell& old = drawn_[(r - 1) * ScreenModel::kColumns + c - 1];
        if (cell == old) continue;
        old = cell;
        Draw(r, c, cell);
      }
    cursorHidden_ = screen.cursorHidden;
    curs_set(cursorHidden_ ? 0 : 1);
    move(screen.cursorRow() - 1, screen.cursorColumn() - 1);
    refresh();
  }

  void Bell() override {
    if (!suspended_) beep();
  }

  void Suspend() override {
    if (suspended_) return;
    endwin();
    suspended_ = true;
  }

  void Resume() override {
    if (!suspended_) return;
    suspended_ = false;
    reset_prog_mode();
    clearok(stdscr, TRUE);
    drawn_.fill(Cell{0, 0xFF});
    lastGeneration_ = ~0ULL;
    refresh();
  }

 private:
  static int PairOf(int fg, int bg) { return 1 + fg * 8 + bg; }

  void Draw(int row, int column, const Cell& cell) {
    int fg = cell.attr & 0x0F;
    int bg = (cell.attr >> 4) & 0x07;
    bool blink = (cell.attr & 0x80) != 0;
    attr_t attrs = A_NORMAL;
    if (has_colors()) {
      if (!bright_ && fg >= 8) attrs |= A_BOLD;
    } else if (fg >= 8) {
      attrs |= A_BOLD;
    }
    // Without a blink capability a blinking cell is shown in reverse, so it
    // still stands out.
    if (blink) attrs |= hasBlink_ ? A_BLINK : A_REVERSE;
    wchar_t wch[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
    cchar_t cc;
    setcchar(&cc, wch, attrs, has_colors() ? static_cast<short>(PairOf(fg, bg)) : 0, nullptr);
    mvadd_wch(row - 1, column - 1, &cc);
  }

  FILE* in_;
  FILE* out_;
  SCREEN* screen_ = nullptr;
  bool bright_ = false;
  bool hasBlink_ = false;
  bool suspended_ = false;
  bool cursorHidden_ = false;
  std::uint64_t lastGeneration_ = ~0ULL;
  std::array<Cell, ScreenModel::kRows * ScreenModel::kColumns> drawn_{};
};

}  // namespace

std::unique_ptr<ConsoleRenderer> ConsoleRenderer::OpenIfTerminal(int inFd, int outFd) {
  if (!isatty(inFd) || !isatty(outFd)) return nullptr;
  EnsureUtf8Locale();
  // Own duplicates, so closing the curses streams never closes fds 0 and 1.
  int in = dup(inFd), out = dup(outFd);
  FILE* inFile = in >= 0 ? fdopen(in, "r") : nullptr;
  FILE* outFile = out >= 0 ? fdopen(out, "w") : nullptr;
  if (inFile == nullptr || outFile == nullptr) {
    if (inFile)
      std::fclose(inFile);
    else if (in >= 0)
      close(in);
    if (outFile)
      std::fclose(outFile);
    else if (out >= 0)
      close(out);
    return nullptr;
  }
  auto r = std::make_unique<CursesRenderer>(inFile, outFile);
  if (!r->ok()) return nullptr;
  return r;
}

}  // namespace fenq
