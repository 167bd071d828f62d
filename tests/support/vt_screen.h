#pragma once
// A small terminal emulator for tests: what a program drew on the local
// console (UTF-8, as ncurses writes it), or what a caller's terminal shows
// from the bytes it received (code page 437, form feed clears the screen).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fenq::test {

struct VtCell {
  char32_t ch = U' ';
  int fg = 7, bg = 0;  // ANSI colour numbers 0-7 (+8 for bright)
  bool bold = false, blink = false, reverse = false;
};

class VtScreen {
 public:
  enum class Encoding { Utf8, Cp437 };
  VtScreen(int rows = 25, int columns = 80, Encoding encoding = Encoding::Utf8, bool formFeedClears = false);

  void Feed(std::string_view bytes);
  // 1-based; UTF-8 text of a row without trailing blanks trimmed.
  std::string Row(int row) const;
  std::string Text() const;  // all rows joined with '\n'
  bool Contains(std::string_view utf8) const;
  const VtCell& At(int row, int column) const;
  int cursorRow() const { return row_ + 1; }
  int cursorColumn() const { return col_ + 1; }
  int bells() const { return bells_; }
  // The PC colour (0-15) a cell is drawn in, foreground and background.
  static int PcColour(int ansi);

 private:
  void Put(char32_t ch);
  void LineFeed();
  void Clear(int fromRow, int fromCol, int toRow, int toCol);
  void Csi(char final, const std::string& params);
  void Sgr(const std::vector<int>& p);
  void ScrollUp(int n);
  void ScrollDown(int n);

  int rows_, cols_;
  Encoding encoding_;
  bool formFeedClears_;
  std::vector<VtCell> cells_;
  int row_ = 0, col_ = 0, savedRow_ = 0, savedCol_ = 0;
  int top_ = 0, bottom_;
  bool wrapPending_ = false;
  VtCell pen_;
  char32_t last_ = U' ';
  int bells_ = 0;
  // Parser state.
  enum class State { Ground, Escape, Csi, Osc, Charset, Dcs } state_ = State::Ground;
  std::string params_;
  std::uint32_t utf8_ = 0;
  int utf8Left_ = 0;
};

std::string Utf8(char32_t ch);

}  // namespace fenq::test
