#pragma once
// The terminfo functions of tests: a table the console renderer takes in
// place of the loaded libtinfo. It describes a made-up terminal whose every
// string is a readable token (ESC "{cup 4,9}", ESC "{fg 11}"), and it is
// that terminal too: the renderer writes to a socket that keeps each
// write() whole, and Take() reads those writes, obeys their tokens and keeps
// what the terminal would show. A test sees exactly what the renderer wrote,
// in how many writes, and what a sysop would see. One FakeTerminfo at a
// time (the table's plain functions reach it through active()).
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console/curses_library.h"

namespace fenq {

class FakeTerminfo {
 public:
  static constexpr int kRows = 25, kColumns = 80;

  // A cell as the terminal shows it; colours -1 are the terminal's own.
  struct Shown {
    char32_t ch = U' ';
    int fg = -1, bg = -1;
    bool bold = false, blink = false, reverse = false;
  };

  FakeTerminfo();
  ~FakeTerminfo();
  FakeTerminfo(const FakeTerminfo&) = delete;
  FakeTerminfo& operator=(const FakeTerminfo&) = delete;

  CursesLibrary Table();

  // The description setupterm() finds, as a test leaves it before the
  // renderer opens: a capability missing from these maps is absent.
  std::map<std::string, std::string> strings;
  std::map<std::string, int> numbers;
  std::map<std::string, int> flags;
  int setupError = 1;  // 1 found, 0 unknown or generic, -1 no database

  int outFd() const { return sockets_[0]; }
  // The writes made since the last call, in order, each obeyed.
  std::vector<std::string> Take();
  // All of them in one string.
  std::string TakeAll();

  const Shown& At(int row, int column) const { return grid_[(row - 1) * kColumns + column - 1]; }
  std::pair<int, int> cursor{0, 0};          // 0-based, as cup numbers them
  std::vector<std::pair<int, int>> written;  // 1-based row and column of each cell written or erased since Take()
  std::vector<std::string> faults;           // what a real terminal would have done wrong
  bool cursorHidden = false, ownScreen = false;
  int bells = 0;
  int liveDescriptions = 0;  // read by setupterm and not let go

 private:
  static FakeTerminfo*& active();
  void Obey(std::string_view bytes);
  void Token(const std::string& token);
  void Glyph(char32_t ch);
  int Number(const char* name, int otherwise) const;

  int sockets_[2] = {-1, -1};
  char description_ = 0;  // what the table's TERMINAL points at
  void* current_ = nullptr;
  Shown pen_;
  bool pastTheEdge_ = false;
  std::vector<Shown> grid_ = std::vector<Shown>(kRows * kColumns);
};

}  // namespace fenq
