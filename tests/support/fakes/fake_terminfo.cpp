/*
 * Plays both ends of a terminal: Table() serves capability strings made of readable tokens, and
 * Take() parses what comes back through the socket. Obey() splits each write into tokens and
 * glyphs, Token() moves the cursor, changes the pen or erases, and Glyph() puts down one character
 * with the pen's look. Misuse is collected in faults and does not stop the test. The grid is
 * redrawn only through Take(), so a test calls that before it looks at a cell.
 */
#include "tests/support/fakes/fake_terminfo.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "platform/text/utf8.h"

namespace fenq {

namespace {

// The tokens' formats are printf's: the parameters fill them as they are.
char* Parameters(const char* format, ...) {
  // Static, so that the returned pointer outlives the call; the next call overwrites it, and a
  // longer result is cut at 255 characters.
  static char buffer[256];
  va_list parameters;
  va_start(parameters, format);
  std::vsnprintf(buffer, sizeof buffer, format, parameters);
  va_end(parameters);
  return buffer;
}

}  // namespace

FakeTerminfo::FakeTerminfo() {
  // Each write() is one message of a sequenced-packet socket, read whole.
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets_) != 0)
    throw std::runtime_error("socketpair failed");
  // $<5> is terminfo's padding mark, a delay and not text: written out as it stands, it would land
  // on the grid as four glyphs.
  strings = {
      {"cup", "\x1b{cup %d,%d}$<5>"}, {"sgr0", "\x1b{sgr0}"},   {"bold", "\x1b{bold}"},   {"blink", "\x1b{blink}"},
      {"rev", "\x1b{rev}"},           {"setaf", "\x1b{fg %d}"}, {"setab", "\x1b{bg %d}"}, {"op", "\x1b{op}"},
      {"civis", "\x1b{civis}"},       {"cnorm", "\x1b{cnorm}"}, {"smcup", "\x1b{smcup}"}, {"rmcup", "\x1b{rmcup}"},
      {"clear", "\x1b{clear}$<50>"},  {"rmir", "\x1b{rmir}"},   {"bel", "\x1b{bel}"},     {"el", "\x1b{el}"},
      {"ech", "\x1b{ech %d}"}};
  numbers = {{"colors", 256}, {"lines", kRows}, {"cols", kColumns}};
  flags = {{"am", 1}, {"xenl", 1}, {"bce", 1}};
  active() = this;
}

FakeTerminfo::~FakeTerminfo() {
  active() = nullptr;
  close(sockets_[0]);
  close(sockets_[1]);
}

FakeTerminfo*& FakeTerminfo::active() {
  static FakeTerminfo* current = nullptr;
  return current;
}

CursesLibrary FakeTerminfo::Table() {
  CursesLibrary c{};
  c.setupterm = [](const char*, int, int* error) {
    FakeTerminfo& f = *active();
    *error = f.setupError;
    if (f.setupError != 1) return -1;
    ++f.liveDescriptions;
    f.current_ = &f.description_;
    return 0;
  };
  c.set_curterm = [](term* terminal) {
    FakeTerminfo& f = *active();
    // Hands back the description that was current, as curses does, so a caller can put it back or
    // delete it.
    void* before = f.current_;
    f.current_ = terminal;
    return static_cast<term*>(before);
  };
  c.del_curterm = [](term* terminal) {
    if (terminal != nullptr) --active()->liveDescriptions;
    return 0;
  };
  c.tigetstr = [](const char* name) -> char* {
    FakeTerminfo& f = *active();
    if (f.current_ == nullptr) f.faults.emplace_back(std::string("tigetstr without a description: ") + name);
    auto s = f.strings.find(name);
    // Points into the map's own string, so it holds only until the test changes or removes that
    // entry.
    return s == f.strings.end() ? nullptr : s->second.data();
  };
  c.tigetnum = [](const char* name) {
    auto n = active()->numbers.find(name);
    return n == active()->numbers.end() ? -1 : n->second;
  };
  c.tigetflag = [](const char* name) {
    auto f = active()->flags.find(name);
    return f == active()->flags.end() ? 0 : f->second;
  };
  c.tiparm = Parameters;
  return c;
}

std::vector<std::string> FakeTerminfo::Take() {
  written.clear();
  std::vector<std::string> writes;
  static char buffer[1 << 17];
  for (;;) {
    // Without MSG_DONTWAIT the loop would block once the queued writes are used up; with it, recv
    // fails and the loop ends.
    ssize_t n = recv(sockets_[1], buffer, sizeof buffer, MSG_DONTWAIT);
    if (n <= 0) break;
    writes.emplace_back(buffer, static_cast<std::size_t>(n));
    Obey(writes.back());
  }
  return writes;
}

std::string FakeTerminfo::TakeAll() {
  std::string all;
  for (const std::string& w : Take()) all += w;
  return all;
}

void FakeTerminfo::Obey(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\x1b') {
      std::size_t end = bytes.find('}', i);
      // For ESC "{cup 4,9}" at i = 0 the brace is found at 9, so Token() gets the 7 characters
      // from 2 on, "cup 4,9". A broken escape drops the rest of this write.
      if (bytes.substr(i, 2) != "\x1b{" || end == std::string_view::npos) {
        faults.emplace_back("a stray escape");
        return;
      }
      Token(std::string(bytes.substr(i + 2, end - i - 2)));
      i = end + 1;
      continue;
    }
    // NextUtf8 also moves i past the character, which is what brings the loop to its end.
    char32_t ch = NextUtf8(bytes, i);
    if (ch == 0) faults.emplace_back("a byte that is no UTF-8");
    Glyph(ch);
  }
}

void FakeTerminfo::Token(const std::string& token) {
  std::istringstream in(token);
  std::string name;
  in >> name;
  int a = 0, b = 0;
  char comma = 0;
  if (name == "cup") {
    in >> a >> comma >> b;
    // The limits are those the test described, which may differ from the grid's 25 by 80. The
    // cursor moves even after a fault, so Glyph() checks the grid's bounds again.
    if (a < 0 || a >= Number("lines", kRows) || b < 0 || b >= Number("cols", kColumns))
      faults.emplace_back("a move off the screen: " + token);
    cursor = {a, b};
    pastTheEdge_ = false;
  } else if (name == "fg" || name == "bg") {
    in >> a;
    (name == "fg" ? pen_.fg : pen_.bg) = a;
  } else if (name == "sgr0") {
    pen_ = Shown{};
  } else if (name == "op") {
    pen_.fg = pen_.bg = -1;
  } else if (name == "bold" || name == "blink" || name == "rev") {
    (name == "bold" ? pen_.bold : name == "blink" ? pen_.blink : pen_.reverse) = true;
  } else if (name == "clear") {
    for (Shown& s : grid_) s = Shown{' ', -1, pen_.bg};
    cursor = {0, 0};
  } else if (name == "el" || name == "ech") {
    // Erased cells take the colour drawn in as their background ("bce").
    a = Number("cols", kColumns) - cursor.second;
    if (name == "ech") in >> a;
    for (int c = cursor.second; c < std::min(cursor.second + a, kColumns); ++c) {
      grid_[cursor.first * kColumns + c] = Shown{' ', -1, flags["bce"] == 1 ? pen_.bg : -1};
      written.emplace_back(cursor.first + 1, c + 1);
    }
    pastTheEdge_ = false;
  } else if (name == "civis" || name == "cnorm") {
    cursorHidden = name == "civis";
  } else if (name == "smcup" || name == "rmcup") {
    ownScreen = name == "smcup";
  } else if (name == "bel") {
    ++bells;
  } else if (name != "rmir") {
    faults.emplace_back("an unknown token: " + token);
  }
}

int FakeTerminfo::Number(const char* name, int otherwise) const {
  auto n = numbers.find(name);
  return n == numbers.end() ? otherwise : n->second;
}

// A glyph in the last column leaves the cursor there until the next one
// (the newline glitch, "xenl"), or takes it to the next line at once, which
// in the last line scrolls the screen.
void FakeTerminfo::Glyph(char32_t ch) {
  auto& [row, column] = cursor;
  if (pastTheEdge_) {
    faults.emplace_back("a glyph past the last column, in row " + std::to_string(row + 1));
    return;
  }
  if (row >= kRows || column >= kColumns) {
    faults.emplace_back("a glyph off the model's screen");
    return;
  }
  Shown& s = grid_[row * kColumns + column];
  // The pen's own character stays a blank, so copying the whole pen sets colours and attributes,
  // and ch must be set after it.
  s = pen_;
  s.ch = ch;
  written.emplace_back(row + 1, column + 1);
  // With 80 columns, a glyph in column 78 moves the cursor to 79. One in 79 leaves it there under
  // "xenl", and another glyph before a move or an erase in the line is a fault.
  if (column < Number("cols", kColumns) - 1) {
    ++column;
  } else if (flags["xenl"] == 1) {
    pastTheEdge_ = true;
  } else if (row == Number("lines", kRows) - 1) {
    faults.emplace_back("the screen scrolled");
  } else {
    ++row;
    column = 0;
  }
}

}  // namespace fenq
