#include "platform/console/console_renderer.h"

#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <optional>
#include <span>
#include <type_traits>

#include "platform/console/curses_library.h"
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

// A row of the model and the renderer's copy of it compare as bytes.
static_assert(sizeof(Cell) == 2 && std::has_unique_object_representations_v<Cell>);

class CursesRenderer final : public ConsoleRenderer {
 public:
  CursesRenderer(const CursesLibrary& curses, FILE* in, FILE* out) : c_(curses), in_(in), out_(out) {
    screen_ = c_.newterm(nullptr, out_, in_);
    if (screen_ == nullptr) return;
    c_.set_term(screen_);
    c_.raw();
    c_.noecho();
    c_.nonl();
    c_.intrflush(Window(), FALSE);
    // No look for typed-ahead keys in the middle of a redraw: it costs a poll()
    // every few rows, and a redraw is never cut short by a key.
    c_.typeahead(-1);
    // Until a screen has been through endwin() once, ncurses 6 flushes its
    // output at every cursor move, so a redraw leaves in one write per row
    // and the terminal shows it half drawn meanwhile. Once through, a redraw
    // is one write.
    c_.endwin();
    c_.wrefresh(Window());
    colors_ = c_.has_colors();
    if (colors_) {
      c_.start_color();
      bright_ = *c_.colors >= 16;
      for (int fg = 0; fg < 16; ++fg)
        for (int bg = 0; bg < 8; ++bg) {
          short f = kPcToCurses[fg & 7];
          if (fg >= 8 && bright_) f = static_cast<short>(f + 8);
          c_.init_pair(static_cast<short>(PairOf(fg, bg)), f, kPcToCurses[bg]);
        }
    }
    const char* blink = c_.tigetstr("blink");
    hasBlink_ = blink != nullptr && blink != reinterpret_cast<const char*>(-1);
    Forget();
  }

  ~CursesRenderer() override {
    if (screen_ != nullptr) {
      if (!suspended_) c_.endwin();
      c_.delscreen(screen_);
    }
    std::fclose(in_);
    std::fclose(out_);
  }

  bool ok() const { return screen_ != nullptr; }

  void Render(const ScreenModel& screen) override {
    if (suspended_) return;
    if (screen.generation() == lastGeneration_ && screen.cursorHidden == cursorHidden_) return;
    lastGeneration_ = screen.generation();
    // A wait at a question changes one cell of the time-out bar a second:
    // rows that hold what is on the terminal already are passed over whole,
    // and curses is handed only the cells that changed.
    for (int r = 1; r <= ScreenModel::kRows; ++r) {
      std::span<const Cell, ScreenModel::kColumns> row = screen.Row(r);
      Cell* shown = &drawn_[static_cast<std::size_t>(r - 1) * ScreenModel::kColumns];
      if (std::memcmp(row.data(), shown, sizeof(Cell) * ScreenModel::kColumns) == 0) continue;
      for (int c = 1; c <= ScreenModel::kColumns; ++c) {
        if (row[c - 1] == shown[c - 1]) continue;
        shown[c - 1] = row[c - 1];
        Draw(r, c, row[c - 1]);
      }
    }
    if (screen.cursorHidden != cursorHidden_ || !cursorKnown_) {
      cursorHidden_ = screen.cursorHidden;
      cursorKnown_ = true;
      c_.curs_set(cursorHidden_ ? 0 : 1);
    }
    c_.wmove(Window(), screen.cursorRow() - 1, screen.cursorColumn() - 1);
    c_.wrefresh(Window());
  }

  void Bell() override {
    if (!suspended_) c_.beep();
  }

  void Suspend() override {
    if (suspended_) return;
    c_.endwin();
    suspended_ = true;
  }

  void Resume() override {
    if (!suspended_) return;
    suspended_ = false;
    c_.reset_prog_mode();
    c_.clearok(Window(), TRUE);
    Forget();
    c_.wrefresh(Window());
  }

 private:
  static int PairOf(int fg, int bg) { return 1 + fg * 8 + bg; }

  WINDOW* Window() const { return *c_.stdscr; }

  // Nothing is taken to be on the terminal: the next Render draws it all.
  void Forget() {
    drawn_.fill(Cell{0, 0xFF});
    lastGeneration_ = ~0ULL;
    cursorKnown_ = false;
  }

  void Draw(int row, int column, const Cell& cell) {
    int fg = cell.attr & 0x0F;
    int bg = (cell.attr >> 4) & 0x07;
    bool blink = (cell.attr & 0x80) != 0;
    attr_t attrs = A_NORMAL;
    if (colors_) {
      if (!bright_ && fg >= 8) attrs |= A_BOLD;
    } else if (fg >= 8) {
      attrs |= A_BOLD;
    }
    // Without a blink capability a blinking cell is shown in reverse, so it
    // still stands out.
    if (blink) attrs |= hasBlink_ ? A_BLINK : A_REVERSE;
    wchar_t wch[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
    cchar_t cc;
    c_.setcchar(&cc, wch, attrs, colors_ ? static_cast<short>(PairOf(fg, bg)) : 0, nullptr);
    c_.wmove(Window(), row - 1, column - 1);
    c_.wadd_wch(Window(), &cc);
  }

  CursesLibrary c_;
  FILE* in_;
  FILE* out_;
  SCREEN* screen_ = nullptr;
  bool colors_ = false;
  bool bright_ = false;
  bool hasBlink_ = false;
  bool suspended_ = false;
  bool cursorHidden_ = false;
  bool cursorKnown_ = false;
  std::uint64_t lastGeneration_ = ~0ULL;
  std::array<Cell, ScreenModel::kRows * ScreenModel::kColumns> drawn_{};
};

}  // namespace

std::unique_ptr<ConsoleRenderer> OpenCursesRenderer(const CursesLibrary& curses, FILE* in, FILE* out) {
  auto r = std::make_unique<CursesRenderer>(curses, in, out);
  if (!r->ok()) return nullptr;
  return r;
}

std::unique_ptr<ConsoleRenderer> ConsoleRenderer::OpenIfTerminal(int inFd, int outFd, std::string* problem) {
  if (!isatty(inFd) || !isatty(outFd)) return nullptr;
  struct Loaded {
    std::optional<CursesLibrary> curses;
    std::string error;
  };
  static const Loaded loaded = [] {
    Loaded l;
    l.curses = LoadCursesLibrary(l.error);
    return l;
  }();
  if (!loaded.curses) {
    if (problem) *problem = std::string(kCursesLibraryFile) + " cannot be loaded: " + loaded.error;
    return nullptr;
  }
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
  return OpenCursesRenderer(*loaded.curses, inFile, outFile);
}

}  // namespace fenq
