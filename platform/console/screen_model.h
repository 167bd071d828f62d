#pragma once
// The 80 x 25 PC colour text screen: cells of a code-page-437 byte and a PC
// attribute, and numbered windows with their own cursor and attribute.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace fenq {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Attribute byte of a colour pair: background * 16 + foreground.
constexpr std::uint8_t Attribute(int foreground, int background) {
  return static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

class ScreenModel {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kTabWidth = 8;

  ScreenModel();

  // Rows and columns are absolute and 1-based.
  void DefineWindow(int window, int top, int left, int bottom, int right);
  void SelectWindow(int window);
  int currentWindow() const { return current_; }

  // Writes at the cursor of the current window, handling 7, 8, 9, 10, 12, 13.
  void Print(std::string_view bytes);
  void SetAttribute(std::uint8_t attr);
  std::uint8_t attribute() const;
  // Clamped onto the current window.
  void Locate(int row, int column);
  int cursorRow() const;
  int cursorColumn() const;
  void ClearWindow();
  void ClearAll(std::uint8_t attr = 0x07);

  const Cell& At(int row, int column) const;
  // The 80 cells of a row (clamped onto the screen), in column order.
  std::span<const Cell, kColumns> Row(int row) const;
  void Put(int row, int column, std::uint8_t ch, std::uint8_t attr);
  // The characters of one row, columns from..to inclusive.
  std::string RowText(int row, int from = 1, int to = kColumns) const;

  // The 4000 bytes of a PC text screen: character, attribute, row by row.
  std::string Save() const;
  void Restore(std::string_view bytes);

  bool cursorHidden = false;
  int bellCount = 0;
  // Bumped on every change, so a renderer can tell when to redraw.
  std::uint64_t generation() const { return generation_; }

 private:
  struct Window {
    int top = 1, left = 1, bottom = kRows, right = kColumns;
    int row = 1, column = 1;
    std::uint8_t attr = 0x07;
  };
  Window& W();
  const Window& W() const;
  void LineFeed(Window& w);
  void ScrollUp(Window& w);
  void Touch() { ++generation_; }

  std::array<Cell, kRows * kColumns> cells_{};
  std::map<int, Window> windows_;
  int current_ = 1;
  std::uint64_t generation_ = 0;
};

}  // namespace fenq
