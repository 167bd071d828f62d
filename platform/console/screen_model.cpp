/*
 * Keeps a text screen in memory as one row-major array of character and attribute cells, addressed
 * by 1-based rows and columns. Print writes through the current window, which has its own bounds,
 * cursor and attribute; Put, ClearAll and Restore reach the cells directly and move no cursor.
 * Windows own no cells, so overlapping ones overwrite each other. ScrollUp and LineFeed leave the
 * call to Touch() to Print.
 */
#include "platform/console/screen_model.h"

#include <algorithm>

namespace fenq {

ScreenModel::ScreenModel() { windows_[1] = Window{}; }

// Each far edge is clamped against the near one, so a window has at least one cell: top 5 with
// bottom 3 becomes row 5 alone. Redefining a window keeps its attribute but sends its cursor home;
// the cells stay as they are.
void ScreenModel::DefineWindow(int window, int top, int left, int bottom, int right) {
  Window w;
  w.top = std::clamp(top, 1, kRows);
  w.bottom = std::clamp(bottom, w.top, kRows);
  w.left = std::clamp(left, 1, kColumns);
  w.right = std::clamp(right, w.left, kColumns);
  w.row = w.top;
  w.column = w.left;
  auto old = windows_.find(window);
  if (old != windows_.end()) w.attr = old->second.attr;
  windows_[window] = w;
  Touch();
}

void ScreenModel::SelectWindow(int window) {
  if (!windows_.count(window)) windows_[window] = Window{};
  current_ = window;
}

ScreenModel::Window& ScreenModel::W() { return windows_[current_]; }
const ScreenModel::Window& ScreenModel::W() const { return windows_.at(current_); }

void ScreenModel::SetAttribute(std::uint8_t attr) { W().attr = attr; }
std::uint8_t ScreenModel::attribute() const { return W().attr; }

void ScreenModel::Locate(int row, int column) {
  Window& w = W();
  w.row = std::clamp(row, w.top, w.bottom);
  w.column = std::clamp(column, w.left, w.right);
  Touch();
}

int ScreenModel::cursorRow() const { return W().row; }
// While a wrap is pending the stored column is right + 1; callers see the last column instead.
int ScreenModel::cursorColumn() const { return std::min(W().column, W().right); }

void ScreenModel::ScrollUp(Window& w) {
  // With r 1-based, r * kColumns is where the row below starts. Going downwards reads each row
  // before it is overwritten.
  for (int r = w.top; r < w.bottom; ++r)
    for (int c = w.left; c <= w.right; ++c) cells_[(r - 1) * kColumns + c - 1] = cells_[r * kColumns + c - 1];
  for (int c = w.left; c <= w.right; ++c) cells_[(w.bottom - 1) * kColumns + c - 1] = Cell{' ', w.attr};
}

void ScreenModel::LineFeed(Window& w) {
  if (w.row >= w.bottom)
    ScrollUp(w);
  else
    ++w.row;
}

void ScreenModel::Print(std::string_view bytes) {
  Window& w = W();
  for (unsigned char ch : bytes) {
    switch (ch) {
      case 7: ++bellCount; break;
      case 8:
        if (w.column > w.left) --w.column;
        break;
      case 9: {
        // Tab stops count from the window's left edge, and a tab writes no cells.
        int next = w.left + ((w.column - w.left) / kTabWidth + 1) * kTabWidth;
        w.column = std::min(next, w.right);
        break;
      }
      case 10: LineFeed(w); break;
      case 12: ClearWindow(); break;
      case 13: w.column = w.left; break;
      default:
        // A glyph in the last column leaves the wrap pending until the next
        // glyph, so filling a window's bottom row does not scroll it.
        if (w.column > w.right) {
          w.column = w.left;
          LineFeed(w);
        }
        // In a window of columns 1 to 3, "abc" leaves column at 4; a following "d" lands in column
        // 1 after a line feed.
        cells_[(w.row - 1) * kColumns + w.column - 1] = Cell{ch, w.attr};
        ++w.column;
    }
  }
  Touch();
}

void ScreenModel::ClearWindow() {
  Window& w = W();
  for (int r = w.top; r <= w.bottom; ++r)
    for (int c = w.left; c <= w.right; ++c) cells_[(r - 1) * kColumns + c - 1] = Cell{' ', w.attr};
  w.row = w.top;
  w.column = w.left;
  Touch();
}

void ScreenModel::ClearAll(std::uint8_t attr) {
  cells_.fill(Cell{' ', attr});
  Touch();
}

const Cell& ScreenModel::At(int row, int column) const {
  row = std::clamp(row, 1, kRows);
  column = std::clamp(column, 1, kColumns);
  return cells_[(row - 1) * kColumns + column - 1];
}

std::span<const Cell, ScreenModel::kColumns> ScreenModel::Row(int row) const {
  row = std::clamp(row, 1, kRows);
  return std::span<const Cell, kColumns>(cells_.data() + (row - 1) * kColumns, kColumns);
}

// Out-of-range positions are dropped here, whereas At and Row clamp them to the nearest edge.
void ScreenModel::Put(int row, int column, std::uint8_t ch, std::uint8_t attr) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
  cells_[(row - 1) * kColumns + column - 1] = Cell{ch, attr};
  Touch();
}

std::string ScreenModel::RowText(int row, int from, int to) const {
  std::string out;
  from = std::clamp(from, 1, kColumns);
  to = std::clamp(to, 1, kColumns);
  for (int c = from; c <= to; ++c) out.push_back(static_cast<char>(At(row, c).ch));
  return out;
}

std::string ScreenModel::Save() const {
  std::string out;
  out.reserve(kRows * kColumns * 2);
  for (const Cell& cell : cells_) {
    out.push_back(static_cast<char>(cell.ch));
    out.push_back(static_cast<char>(cell.attr));
  }
  return out;
}

void ScreenModel::Restore(std::string_view bytes) {
  // Short input leaves the remaining cells unchanged; an odd last byte and any surplus are
  // ignored.
  for (std::size_t i = 0; i + 1 < bytes.size() && i / 2 < cells_.size(); i += 2)
    cells_[i / 2] = Cell{static_cast<std::uint8_t>(bytes[i]), static_cast<std::uint8_t>(bytes[i + 1])};
  Touch();
}

}  // namespace fenq
