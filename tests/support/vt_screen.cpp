/*
 * Emulates enough of a terminal for a test to ask what is on screen. Feed takes bytes through a
 * state machine: printable characters go to Put, while control sequences are collected in params_
 * and carried out by Csi, which hands colours to Sgr. They all work on one grid, cells_, with a
 * 0-based cursor, a scroll region from top_ to bottom_ and a pen_ whose attributes new characters
 * get. Parser state lives in members, so a sequence or a UTF-8 character may be split between two
 * calls of Feed. The public readers count rows and columns from 1.
 */
#include "tests/support/vt_screen.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace fenq::test {

std::string Utf8(char32_t c) {
  std::string out;
  AppendUtf8(out, c);
  return out;
}

VtScreen::VtScreen(int rows, int columns, Encoding encoding, bool formFeedClears)
    : rows_(rows), cols_(columns), encoding_(encoding), formFeedClears_(formFeedClears),
      cells_(static_cast<std::size_t>(rows * columns)), bottom_(rows - 1) {}

// Out-of-range positions are clamped to the nearest edge cell. Row 2, column 3 of an 80-column
// screen is index 1 * 80 + 2 = 82.
const VtCell& VtScreen::At(int row, int column) const {
  row = std::clamp(row, 1, rows_);
  column = std::clamp(column, 1, cols_);
  return cells_[static_cast<std::size_t>((row - 1) * cols_ + column - 1)];
}

std::string VtScreen::Row(int row) const {
  std::string out;
  for (int c = 1; c <= cols_; ++c) out += Utf8(At(row, c).ch);
  return out;
}

std::string VtScreen::Text() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) out += Row(r) + "\n";
  return out;
}

bool VtScreen::Contains(std::string_view utf8) const {
  for (int r = 1; r <= rows_; ++r)
    if (Row(r).find(utf8) != std::string::npos) return true;
  return false;
}

// ANSI counts red as 1 and blue as 4, the PC the other way round; bright keeps its 8. Bright red,
// 9, becomes 4 + 8 = 12.
int VtScreen::PcColour(int ansi) {
  static constexpr int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kMap[ansi & 7] + (ansi >= 8 ? 8 : 0);
}

// Both ends are 0-based and inclusive, and the range runs in reading order: from (2, 10) to (4, 5)
// it blanks row 2 from column 10, all of row 3, and row 4 up to column 5. Blanks take only the
// background from the pen.
void VtScreen::Clear(int fromRow, int fromCol, int toRow, int toCol) {
  for (int r = fromRow; r <= toRow; ++r)
    for (int c = (r == fromRow ? fromCol : 0); c <= (r == toRow ? toCol : cols_ - 1); ++c) {
      VtCell blank;
      blank.bg = pen_.bg;
      cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c)] = blank;
    }
}

// Copies from the top down, so each row is read before it is overwritten; ScrollDown has to go the
// other way. Rows outside the region stay put.
void VtScreen::ScrollUp(int n) {
  for (int i = 0; i < n; ++i) {
    for (int r = top_; r < bottom_; ++r)
      std::copy_n(cells_.begin() + (r + 1) * cols_, cols_, cells_.begin() + r * cols_);
    Clear(bottom_, 0, bottom_, cols_ - 1);
  }
}

void VtScreen::ScrollDown(int n) {
  for (int i = 0; i < n; ++i) {
    for (int r = bottom_; r > top_; --r)
      std::copy_n(cells_.begin() + (r - 1) * cols_, cols_, cells_.begin() + r * cols_);
    Clear(top_, 0, top_, cols_ - 1);
  }
}

// Only the region's last row scrolls. Below the region the cursor moves on down and stops at the
// last row; the column never changes.
void VtScreen::LineFeed() {
  wrapPending_ = false;
  if (row_ == bottom_)
    ScrollUp(1);
  else if (row_ < rows_ - 1)
    ++row_;
}

// The wrap is put off: a character in the last column leaves the cursor there, and only the next
// one moves to a new row. A full bottom row thus does not scroll by itself.
void VtScreen::Put(char32_t ch) {
  if (wrapPending_) {
    col_ = 0;
    LineFeed();
  }
  VtCell cell = pen_;
  cell.ch = ch;
  cells_[static_cast<std::size_t>(row_) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col_)] = cell;
  last_ = ch;
  if (col_ == cols_ - 1)
    wrapPending_ = true;
  else
    ++col_;
}

void VtScreen::Sgr(const std::vector<int>& p) {
  if (p.empty()) {
    pen_ = VtCell{};
    return;
  }
  for (std::size_t i = 0; i < p.size(); ++i) {
    int v = p[i];
    if (v == 0)
      pen_ = VtCell{};
    else if (v == 1)
      pen_.bold = true;
    else if (v == 5)
      pen_.blink = true;
    else if (v == 7)
      pen_.reverse = true;
    else if (v == 22)
      pen_.bold = false;
    else if (v == 25)
      pen_.blink = false;
    else if (v == 27)
      pen_.reverse = false;
    else if (v >= 30 && v <= 37)
      pen_.fg = v - 30;
    else if (v == 39)
      pen_.fg = 7;
    else if (v >= 40 && v <= 47)
      pen_.bg = v - 40;
    else if (v == 49)
      pen_.bg = 0;
    else if (v >= 90 && v <= 97)
      pen_.fg = v - 90 + 8;
    else if (v >= 100 && v <= 107)
      pen_.bg = v - 100 + 8;
    else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      int colour = p[i + 2] < 16 ? p[i + 2] : 7;
      (v == 38 ? pen_.fg : pen_.bg) = colour;
      i += 2;
    }
  }
}

void VtScreen::Csi(char final, const std::string& raw) {
  bool priv = !raw.empty() && (raw[0] == '?' || raw[0] == '>' || raw[0] == '=');
  std::string params = priv ? raw.substr(1) : raw;
  std::vector<int> p;
  {
    // Empty fields become 0, and p ends up with at least one entry: "5;;7" gives 5, 0, 7 and an
    // empty string gives a single 0.
    std::size_t start = 0;
    while (start <= params.size()) {
      std::size_t end = params.find_first_of(";:", start);
      if (end == std::string::npos) end = params.size();
      p.push_back(end > start ? std::atoi(params.substr(start, end - start).c_str()) : 0);
      start = end + 1;
      if (end == params.size()) break;
    }
  }
  // A 0 counts as not given, so ESC [ 0 A moves up one row just like ESC [ A.
  auto arg = [&](std::size_t i, int dflt) { return i < p.size() && p[i] != 0 ? p[i] : dflt; };
  // Of the private modes only 1049, the switch of the alternate screen, has an effect: both
  // directions blank the one grid there is.
  if (priv) {
    if ((final == 'h' || final == 'l') && arg(0, 0) == 1049) {
      Clear(0, 0, rows_ - 1, cols_ - 1);
    }
    return;
  }
  switch (final) {
    case 'A': row_ = std::max(row_ - arg(0, 1), 0); break;
    case 'B': row_ = std::min(row_ + arg(0, 1), rows_ - 1); break;
    case 'C': col_ = std::min(col_ + arg(0, 1), cols_ - 1); break;
    case 'D': col_ = std::max(col_ - arg(0, 1), 0); break;
    case 'E':
      row_ = std::min(row_ + arg(0, 1), rows_ - 1);
      col_ = 0;
      break;
    case 'F':
      row_ = std::max(row_ - arg(0, 1), 0);
      col_ = 0;
      break;
    case 'G':
    case '`': col_ = std::clamp(arg(0, 1) - 1, 0, cols_ - 1); break;
    case 'd': row_ = std::clamp(arg(0, 1) - 1, 0, rows_ - 1); break;
    case 'H':
    case 'f':
      row_ = std::clamp(arg(0, 1) - 1, 0, rows_ - 1);
      col_ = std::clamp(arg(1, 1) - 1, 0, cols_ - 1);
      break;
    case 'J': {
      int mode = p.empty() ? 0 : p[0];
      if (mode == 0)
        Clear(row_, col_, rows_ - 1, cols_ - 1);
      else if (mode == 1)
        Clear(0, 0, row_, col_);
      else
        Clear(0, 0, rows_ - 1, cols_ - 1);
      break;
    }
    case 'K': {
      int mode = p.empty() ? 0 : p[0];
      if (mode == 0)
        Clear(row_, col_, row_, cols_ - 1);
      else if (mode == 1)
        Clear(row_, 0, row_, col_);
      else
        Clear(row_, 0, row_, cols_ - 1);
      break;
    }
    case 'X': Clear(row_, col_, row_, std::min(col_ + arg(0, 1) - 1, cols_ - 1)); break;
    case 'm': Sgr(p.size() == 1 && params.empty() ? std::vector<int>{} : p); break;
    case 'r':
      // 5;20 gives top_ 4 and bottom_ 19; without values the region is the whole screen again. The
      // second clamp keeps bottom_ from lying above top_.
      top_ = std::clamp(arg(0, 1) - 1, 0, rows_ - 1);
      bottom_ = std::clamp(arg(1, rows_) - 1, top_, rows_ - 1);
      row_ = 0;
      col_ = 0;
      break;
    case 'S': ScrollUp(arg(0, 1)); break;
    case 'T': ScrollDown(arg(0, 1)); break;
    case 'L': {
      // Inserting lines is scrolling down with the region's top moved to the cursor's row for the
      // moment, so the rows above stay.
      int saveTop = top_;
      top_ = row_;
      ScrollDown(arg(0, 1));
      top_ = saveTop;
      break;
    }
    case 'M': {
      int saveTop = top_;
      top_ = row_;
      ScrollUp(arg(0, 1));
      top_ = saveTop;
      break;
    }
    case '@': {
      int n = arg(0, 1);
      // Goes from the right so that no cell is overwritten before it is copied: with n 2 at column
      // 10, 79 takes 77 and so on down to 12 taking 10.
      for (int c = cols_ - 1; c >= col_ + n; --c) cells_[row_ * cols_ + c] = cells_[row_ * cols_ + c - n];
      Clear(row_, col_, row_, std::min(col_ + n - 1, cols_ - 1));
      break;
    }
    case 'P': {
      int n = arg(0, 1);
      for (int c = col_; c < cols_; ++c)
        cells_[row_ * cols_ + c] = c + n < cols_ ? cells_[row_ * cols_ + c + n] : VtCell{};
      break;
    }
    case 'b':
      for (int i = 0; i < arg(0, 1); ++i) Put(last_);
      // Leaves wrapPending_ as the last Put set it; the end of the switch would clear it.
      return;
    case 's':
      savedRow_ = row_;
      savedCol_ = col_;
      break;
    case 'u':
      row_ = savedRow_;
      col_ = savedCol_;
      break;
    default: break;
  }
  wrapPending_ = false;
}

void VtScreen::Feed(std::string_view bytes) {
  for (unsigned char b : bytes) {
    switch (state_) {
      case State::Escape:
        if (b == '[') {
          state_ = State::Csi;
          params_.clear();
        } else if (b == ']') {
          state_ = State::Osc;
        } else if (b == 'P') {
          state_ = State::Dcs;
        } else if (b == '(' || b == ')' || b == '*' || b == '+') {
          state_ = State::Charset;
        } else {
          if (b == '7') {
            savedRow_ = row_;
            savedCol_ = col_;
          } else if (b == '8') {
            row_ = savedRow_;
            col_ = savedCol_;
          } else if (b == 'M') {
            if (row_ == top_)
              ScrollDown(1);
            else if (row_ > 0)
              --row_;
          } else if (b == 'c') {
            Clear(0, 0, rows_ - 1, cols_ - 1);
            row_ = col_ = 0;
          }
          state_ = State::Ground;
        }
        continue;
      case State::Csi:
        if (b >= 0x40 && b <= 0x7e) {
          Csi(static_cast<char>(b), params_);
          state_ = State::Ground;
        } else {
          params_.push_back(static_cast<char>(b));
        }
        continue;
      case State::Osc:
      case State::Dcs:
        if (b == 7 || b == 0x9c)
          state_ = State::Ground;
        else if (b == 27)
          state_ = State::Escape;  // ESC \ ends it; the '\' is then ignored
        continue;
      case State::Charset: state_ = State::Ground; continue;
      case State::Ground: break;
    }
    // Each continuation byte adds six bits: E2 94 80 builds 2, then 94 hex, then 2500 hex, a
    // horizontal line.
    if (encoding_ == Encoding::Utf8 && utf8Left_ > 0 && (b & 0xC0) == 0x80) {
      utf8_ = (utf8_ << 6) | (b & 0x3F);
      if (--utf8Left_ == 0) Put(utf8_);
      continue;
    }
    // A byte that does not continue the character drops it unfinished, drawing nothing for it.
    utf8Left_ = 0;
    switch (b) {
      case 27: state_ = State::Escape; continue;
      case 7: ++bells_; continue;
      case 8:
        if (col_ > 0) --col_;
        wrapPending_ = false;
        continue;
      // Tab stops lie every 8 columns: column 10 goes to 16, and on an 80-column screen 75 stops
      // at 79 instead of 80.
      case 9: col_ = std::min((col_ / 8 + 1) * 8, cols_ - 1); continue;
      case 10:
      case 11: LineFeed(); continue;
      case 12:
        if (formFeedClears_) {
          Clear(0, 0, rows_ - 1, cols_ - 1);
          row_ = col_ = 0;
          wrapPending_ = false;
        } else {
          LineFeed();
        }
        continue;
      case 13:
        col_ = 0;
        wrapPending_ = false;
        continue;
      default: break;
    }
    if (b < 32) continue;
    if (encoding_ == Encoding::Cp437) {
      Put(b < 0x80 ? b : Cp437ToUnicode(b));
    } else if (b < 0x80) {
      Put(b);
    } else if ((b & 0xE0) == 0xC0) {
      utf8_ = b & 0x1F;
      utf8Left_ = 1;
    } else if ((b & 0xF0) == 0xE0) {
      utf8_ = b & 0x0F;
      utf8Left_ = 2;
    } else if ((b & 0xF8) == 0xF0) {
      utf8_ = b & 0x07;
      utf8Left_ = 3;
    }
  }
}

}  // namespace fenq::test
