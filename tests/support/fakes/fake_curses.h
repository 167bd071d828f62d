#pragma once
// The curses functions of tests: a table the console renderer takes in
// place of the loaded ncursesw. It keeps what it was handed as the grid a
// terminal would show, and counts the calls, so a test sees exactly what the
// renderer asked curses to draw. One FakeCurses at a time (the table's plain
// functions reach it through active()).
#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/console/curses_library.h"

namespace fenq {

class FakeCurses {
 public:
  static constexpr int kRows = 25, kColumns = 80;

  // A cell as handed to wadd_wch.
  struct Drawn {
    wchar_t ch = L' ';
    attr_t attrs = A_NORMAL;
    short pair = 0;
  };

  FakeCurses() { active() = this; }
  ~FakeCurses() { active() = nullptr; }
  FakeCurses(const FakeCurses&) = delete;
  FakeCurses& operator=(const FakeCurses&) = delete;

  CursesLibrary Table() {
    CursesLibrary c{};
    c.newterm = [](const char*, FILE*, FILE*) { return reinterpret_cast<SCREEN*>(&active()->screen_); };
    c.set_term = [](SCREEN* s) { return s; };
    c.delscreen = [](SCREEN*) {};
    c.endwin = [] { return ++active()->endwins, OK; };
    c.raw = [] { return OK; };
    c.noecho = [] { return OK; };
    c.nonl = [] { return OK; };
    c.intrflush = [](WINDOW*, bool) { return OK; };
    c.typeahead = [](int) { return OK; };
    c.has_colors = [] { return true; };
    c.start_color = [] { return OK; };
    c.init_pair = [](short, short, short) { return OK; };
    c.tigetstr = [](const char*) { return const_cast<char*>("\x1b[5m"); };
    c.curs_set = [](int shown) {
      active()->visibility = shown;
      return ++active()->cursorSets, OK;
    };
    c.setcchar = [](cchar_t* cell, const wchar_t* text, attr_t attrs, short pair, const void*) {
      *cell = cchar_t{};
      cell->attr = attrs;
      cell->chars[0] = text[0];
      cell->ext_color = pair;
      return OK;
    };
    c.wmove = [](WINDOW*, int row, int column) {
      active()->cursor = {row, column};
      return OK;
    };
    c.wadd_wch = [](WINDOW*, const cchar_t* cell) { return active()->Add(*cell); };
    c.wrefresh = [](WINDOW*) { return ++active()->refreshes, OK; };
    c.beep = [] { return OK; };
    c.reset_prog_mode = [] { return OK; };
    c.clearok = [](WINDOW*, bool) { return OK; };
    c.stdscr = &window_;
    c.colors = &colors_;
    return c;
  }

  const Drawn& At(int row, int column) const { return grid_[(row - 1) * kColumns + column - 1]; }
  // Forgets the counts, not the grid.
  void ClearCounts() {
    added.clear();
    refreshes = cursorSets = endwins = 0;
  }

  std::vector<std::pair<int, int>> added;  // 1-based row and column of each wadd_wch
  std::pair<int, int> cursor{0, 0};        // 0-based, as curses numbers them
  int refreshes = 0;
  int cursorSets = 0;
  int visibility = -1;
  int endwins = 0;

 private:
  static FakeCurses*& active() {
    static FakeCurses* current = nullptr;
    return current;
  }

  int Add(const cchar_t& cell) {
    auto [row, column] = cursor;
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return ERR;
    grid_[row * kColumns + column] = Drawn{cell.chars[0], cell.attr, static_cast<short>(cell.ext_color)};
    added.emplace_back(row + 1, column + 1);
    ++cursor.second;
    return OK;
  }

  char screen_ = 0;
  WINDOW* window_ = reinterpret_cast<WINDOW*>(&screen_);
  int colors_ = 256;
  std::array<Drawn, kRows * kColumns> grid_{};
};

}  // namespace fenq
