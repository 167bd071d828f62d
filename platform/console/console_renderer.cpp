#include "platform/console/console_renderer.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/console/curses_library.h"
#include "platform/console/leave_on_signal.h"
#include "platform/console/screen_model.h"
#include "platform/console/terminal_mode.h"
#include "platform/console/terminal_strings.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"
#include "platform/write_all.h"

namespace fenq {

namespace {

constexpr int kRows = ScreenModel::kRows, kColumns = ScreenModel::kColumns;
constexpr std::size_t kCells = static_cast<std::size_t>(kRows) * kColumns;
// From this many blanks on, erasing them and moving past them is shorter
// than writing them.
constexpr int kEraseRun = 12;

// Only the character type is ever taken from the environment: numbers the
// door writes into drop files must keep their decimal point under any
// locale.
void EnsureUtf8Locale() {
  const char* current = std::setlocale(LC_CTYPE, "");
  if (current == nullptr || std::strstr(current, "UTF-8") == nullptr) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "");
  }
}

// Whether the character type the environment names (LC_ALL, else LC_CTYPE,
// else LANG, as setlocale() reads them) is UTF-8.
bool EnvironmentNamesUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string lower(value);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
  }
  return false;
}

// The glyphs go out in UTF-8, as under a UTF-8 locale. Under any other the
// character type is switched to UTF-8 (C.UTF-8); only where the system has
// no UTF-8 locale at all do they go out in the environment's own
// characters. Under a UTF-8 locale nothing is loaded: its characters are
// UTF-8's own.
bool GlyphsInUtf8() {
  if (EnvironmentNamesUtf8()) return true;
  EnsureUtf8Locale();
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// A byte's glyph, in UTF-8 or in the locale's characters ('?' where the
// locale has none for it).
std::string Glyph(std::uint8_t ch, bool utf8) {
  std::string out;
  const char32_t glyph = Cp437ToUnicode(ch);
  if (utf8) {
    AppendUtf8(out, glyph);
    return out;
  }
  std::array<char, MB_LEN_MAX> bytes{};
  std::mbstate_t state{};
  std::size_t n = std::wcrtomb(bytes.data(), static_cast<wchar_t>(glyph), &state);
  if (n == static_cast<std::size_t>(-1)) return "?";
  return {bytes.data(), n};
}

// A row of the model and the renderer's copy of it compare as bytes.
static_assert(sizeof(Cell) == 2 && std::has_unique_object_representations_v<Cell>);

class TerminfoRenderer final : public ConsoleRenderer {
 public:
  TerminfoRenderer(TerminalStrings strings, bool utf8, int inFd, int outFd)
      : t_(std::move(strings)), outFd_(outFd), mode_(inFd),
        signals_(inFd, mode_.isTerminal() ? &mode_.original() : nullptr, outFd), moves_(kCells) {
    mode_.MakeRaw();
    for (int ch = 0; ch < 256; ++ch) glyphs_[static_cast<std::size_t>(ch)] = Glyph(static_cast<std::uint8_t>(ch), utf8);
    Measure();
    Forget();
  }

  ~TerminfoRenderer() override {
    if (!suspended_) Leave();
  }
  TerminfoRenderer(const TerminfoRenderer&) = delete;
  TerminfoRenderer& operator=(const TerminfoRenderer&) = delete;

  void Render(const ScreenModel& screen) override {
    if (suspended_) return;
    if (screen.generation() == lastGeneration_ && screen.cursorHidden == wanted_.hidden) return;
    lastGeneration_ = screen.generation();
    wanted_ = {screen.cursorRow(), screen.cursorColumn(), screen.cursorHidden};
    // A wait at a question changes one cell of the time-out bar a second:
    // rows that hold what is on the terminal already are passed over whole,
    // and only the cells that changed are written.
    for (int r = 1; r <= kRows; ++r) PaintRow(r, screen.Row(r));
    Finish();
  }

  void Bell() override {
    if (!suspended_ && !t_.bell.empty()) (void)WriteAll(outFd_, t_.bell);
  }

  void Suspend() override {
    if (suspended_) return;
    Leave();
    suspended_ = true;
  }

  void Resume() override {
    if (!suspended_) return;
    suspended_ = false;
    mode_.MakeRaw();
    Measure();  // the shell's window may have been resized
    // The shell wrote over everything: all of what was shown is drawn again.
    const std::array<Cell, kCells> shown = shown_;
    Forget();
    for (int r = 1; r <= kRows; ++r)
      PaintRow(r, std::span<const Cell, kColumns>(&shown[static_cast<std::size_t>(r - 1) * kColumns], kColumns));
    Finish();
  }

 private:
  struct Cursor {
    int row = 1, column = 1;
    bool hidden = false;
  };

  // Nothing is taken to be on the terminal: the next draw writes it all.
  void Forget() {
    allUnknown_ = true;
    cursorKnown_ = false;
    attributeKnown_ = false;
    visibility_ = -1;
    lastGeneration_ = ~0ULL;
  }

  // The terminal's size: what draws outside it is left out.
  void Measure() {
    winsize size{};
    if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      rows_ = size.ws_row;
      columns_ = size.ws_col;
    } else {
      rows_ = t_.rows > 0 ? t_.rows : kRows;
      columns_ = t_.columns > 0 ? t_.columns : kColumns;
    }
  }

  void PaintRow(int r, std::span<const Cell, kColumns> row) {
    Cell* shown = &shown_[static_cast<std::size_t>(r - 1) * kColumns];
    if (!allUnknown_ && std::memcmp(row.data(), shown, sizeof(Cell) * kColumns) == 0) return;
    if (wanted_.hidden && visibility_ != 0) {
      out_ += t_.hideCursor;  // before the drawing, which moves it about
      visibility_ = 0;
    }
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& cell = row[static_cast<std::size_t>(c - 1)];
      if (!allUnknown_ && cell == shown[c - 1]) continue;
      // A screen is mostly blanks: a run of them to the end of the line, or
      // a long one, is erased rather than written.
      if (Cp437ToUnicode(cell.ch) == U' ') {
        int last = c;
        while (last < kColumns && row[static_cast<std::size_t>(last)] == cell) ++last;
        if ((last == kColumns || last - c + 1 >= kEraseRun) && Erase(r, c, last, cell.attr)) {
          std::copy(row.begin() + (c - 1), row.begin() + last, shown + (c - 1));
          c = last;
          continue;
        }
      }
      shown[c - 1] = cell;
      Put(r, c, cell);
    }
  }

  // Blanks of attr in row r from column c to column last; false when the
  // terminal cannot erase them so.
  bool Erase(int r, int c, int last, std::uint8_t attr) {
    const bool toTheEnd = last == kColumns;
    if (!t_.ErasesBlanksOf(attr) || (!toTheEnd && !t_.canEraseCharacters)) return false;
    if (r > rows_ || c > columns_) return true;
    MoveTo(r, c);
    SetAttribute(attr);
    if (toTheEnd) {
      out_ += t_.eraseLine;  // where the terminal is wider, its cells past the model's too
    } else {
      const int count = last - c + 1;
      std::string& erase = erasures_[static_cast<std::size_t>(count)];
      if (erase.empty()) erase = t_.EraseCharacters(count);
      out_ += erase;
    }
    return true;
  }

  void Put(int r, int c, const Cell& cell) {
    if (r > rows_ || c > columns_) return;
    // No cell is written where the write would scroll the whole screen.
    if (r == rows_ && c == columns_ && t_.scrollsAtTheCorner) return;
    MoveTo(r, c);
    SetAttribute(cell.attr);
    out_ += glyphs_[cell.ch];
    // In the last column the cursor stays or moves on as the terminal's
    // margins have it: the next cell is reached with a move of its own.
    if (c == columns_)
      cursorKnown_ = false;
    else
      cursor_.column = c + 1;
  }

  void SetAttribute(std::uint8_t attr) {
    if (attributeKnown_ && attribute_ == attr) return;
    if (!attributeBuilt_[attr]) {
      attributes_[attr] = t_.Attribute(attr);
      attributeBuilt_[attr] = true;
    }
    out_ += attributes_[attr];
    attribute_ = attr;
    attributeKnown_ = true;
  }

  void MoveTo(int r, int c) {
    if (cursorKnown_ && cursor_.row == r && cursor_.column == c) return;
    std::string& move = moves_[static_cast<std::size_t>(r - 1) * kColumns + static_cast<std::size_t>(c - 1)];
    if (move.empty()) move = t_.Move(r, c);
    if (cursorKnown_ && cursor_.row == r && cursor_.column < c && WriteOver(r, c, move.size())) return;
    out_ += move;
    cursor_.row = r;
    cursor_.column = c;
    cursorKnown_ = true;
  }

  // A few cells ahead in the same row, the glyphs shown there already take
  // the cursor there in fewer bytes than a move, where they are in the
  // attribute the terminal draws in.
  bool WriteOver(int r, int c, std::size_t moveBytes) {
    const std::size_t from = static_cast<std::size_t>(r - 1) * kColumns + static_cast<std::size_t>(cursor_.column - 1);
    const std::size_t to = from + static_cast<std::size_t>(c - cursor_.column);
    std::size_t bytes = 0;
    for (std::size_t i = from; i < to; ++i) {
      if (!attributeKnown_ || shown_[i].attr != attribute_) return false;
      bytes += glyphs_[shown_[i].ch].size();
      if (bytes >= moveBytes) return false;
    }
    for (std::size_t i = from; i < to; ++i) out_ += glyphs_[shown_[i].ch];
    cursor_.column = c;
    return true;
  }

  // The cursor where the model has it (where it is seen at all), then all
  // of the draw in one write.
  void Finish() {
    allUnknown_ = false;
    if (wanted_.hidden && visibility_ != 0) {
      out_ += t_.hideCursor;
      visibility_ = 0;
    }
    if (!wanted_.hidden) {
      if (wanted_.row <= rows_ && wanted_.column <= columns_) MoveTo(wanted_.row, wanted_.column);
      if (visibility_ != 1) out_ += t_.showCursor;
      visibility_ = 1;
    }
    if (out_.empty()) return;
    if (!entered_) {
      out_.insert(0, t_.enter);
      entered_ = true;
      signals_.Arm(LeaveBytes());
    }
    (void)WriteAll(outFd_, out_);
    out_.clear();
  }

  // The cursor to the bottom line, where the shell's prompt comes next on a
  // terminal without a screen of its own, then the terminal as it was.
  std::string LeaveBytes() const { return t_.Move(rows_, 1) + t_.leave; }

  void Leave() {
    signals_.Disarm();
    if (entered_) (void)WriteAll(outFd_, LeaveBytes());
    entered_ = false;
    mode_.Restore();
  }

  TerminalStrings t_;
  int outFd_;
  TerminalModeGuard mode_;
  LeaveOnSignal signals_;
  int rows_ = kRows, columns_ = kColumns;
  bool suspended_ = false;
  bool entered_ = false;  // the terminal was taken over (t_.enter went out)
  std::uint64_t lastGeneration_ = ~0ULL;
  Cursor wanted_;  // the model's cursor at the last draw

  // What the terminal shows.
  std::array<Cell, kCells> shown_{};
  bool allUnknown_ = true;
  Cursor cursor_;
  bool cursorKnown_ = false;
  std::uint8_t attribute_ = 0;
  bool attributeKnown_ = false;
  int visibility_ = -1;  // 0 hidden, 1 shown, -1 not known

  // The strings of a draw, each built once, when it is first needed.
  std::array<std::string, 256> glyphs_;
  std::array<std::string, 256> attributes_;
  std::bitset<256> attributeBuilt_;
  std::vector<std::string> moves_;                  // by cell; empty until first needed
  std::array<std::string, kColumns + 1> erasures_;  // by count
  std::string out_;                                 // the draw being built
};

}  // namespace

std::unique_ptr<ConsoleRenderer> OpenTerminfoRenderer(const CursesLibrary& library, int inFd, int outFd,
                                                      std::string* problem) {
  const bool utf8 = GlyphsInUtf8();
  std::string why;
  std::optional<TerminalStrings> strings = TerminalStrings::Read(library, outFd, why);
  if (!strings) {
    if (problem) *problem = why;
    return nullptr;
  }
  return std::make_unique<TerminfoRenderer>(std::move(*strings), utf8, inFd, outFd);
}

std::unique_ptr<ConsoleRenderer> ConsoleRenderer::OpenIfTerminal(int inFd, int outFd, std::string* problem) {
  if (!isatty(inFd) || !isatty(outFd)) return nullptr;
  struct Loaded {
    std::optional<CursesLibrary> library;
    std::string error;
  };
  static const Loaded loaded = [] {
    Loaded l;
    l.library = LoadCursesLibrary(l.error);
    return l;
  }();
  if (!loaded.library) {
    if (problem)
      *problem = std::string(kCursesLibraryFile) + " cannot be loaded: " + loaded.error + ". The " +
                 kCursesLibraryPackage + " package brings the library";
    return nullptr;
  }
  return OpenTerminfoRenderer(*loaded.library, inFd, outFd, problem);
}

}  // namespace fenq
