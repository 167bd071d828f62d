/*
 * Turns a terminfo entry into the strings a renderer writes. Read looks up TERM, copies the
 * capabilities out while that description is current, then deletes it, so later calls work from
 * the copies. Formats with parameters (cup, setaf, setab, ech) are kept raw and go through tiparm
 * on each use, with padding stripped from the result; fixed strings are stripped once in Read. The
 * object keeps the library's tiparm pointer, so the library must stay loaded while the object is
 * in use.
 */
#include "platform/console/terminal_strings.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/console/curses_library.h"

namespace fenq {

namespace {

// The terminfo colour number of each PC colour (setaf and setab number
// them red first, the PC blue first).
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Problem(int error, const char* name) {
  const std::string term = std::string("TERM=") + name;
  if (error < 0) return "the terminal database cannot be found";
  if (error == 0) return term + " is not in the terminal database, or names no terminal in particular";
  return term + " names a terminal that cannot move its cursor";
}

}  // namespace

std::string WithoutPadding(std::string_view capability) {
  std::string out;
  out.reserve(capability.size());
  for (std::size_t i = 0; i < capability.size(); ++i) {
    // Padding is dropped only when digits, '.', '*' or '/' run up to a closing '>': "a$<5/>b"
    // gives "ab", while "a$<x>b" is copied whole.
    if (capability.compare(i, 2, "$<") == 0) {
      std::size_t end = capability.find_first_not_of("0123456789.*/", i + 2);
      if (end != std::string_view::npos && capability[end] == '>') {
        i = end;
        continue;
      }
    }
    out += capability[i];
  }
  return out;
}

std::optional<TerminalStrings> TerminalStrings::Read(const CursesLibrary& library, int fd, std::string& problem) {
  const char* name = std::getenv("TERM");
  if (name == nullptr || *name == '\0') {
    problem = "TERM is not set, so the console's kind of terminal is not known";
    return std::nullopt;
  }
  // The description is made the current one only while it is read: what
  // was current before (nothing, in the programs here) is current again.
  term* before = library.set_curterm(nullptr);
  int error = 1;
  // Given an error pointer, setupterm reports a failure there instead of printing a message and
  // exiting.
  if (library.setupterm(name, fd, &error) != 0) {
    library.set_curterm(before);
    problem = Problem(error, name);
    return std::nullopt;
  }
  const auto text = [&](const char* capability) {
    const char* s = library.tigetstr(capability);
    return s == nullptr || s == reinterpret_cast<const char*>(-1) ? std::string() : std::string(s);
  };
  TerminalStrings t(library.tiparm);
  t.cup_ = text("cup");
  const bool hardCopy = library.tigetflag("hc") == 1;
  t.sgr0_ = WithoutPadding(text("sgr0"));
  t.bold_ = WithoutPadding(text("bold"));
  t.blink_ = WithoutPadding(text("blink"));
  t.reverse_ = WithoutPadding(text("rev"));
  const int colours = library.tigetnum("colors");
  t.setForeground_ = text("setaf");
  t.setBackground_ = text("setab");
  if (t.setForeground_.empty() || t.setBackground_.empty()) {
    t.ansiColours_ = false;
    t.setForeground_ = text("setf");
    t.setBackground_ = text("setb");
  }
  // Colour is all or nothing: fewer than 8 colours or one missing string empties both, so
  // Attribute need test only setForeground_.
  if (colours < 8 || t.setForeground_.empty() || t.setBackground_.empty()) t.setForeground_ = t.setBackground_ = "";
  t.sixteenColours_ = colours >= 16;
  if (library.tigetflag("bce") == 1) {
    t.eraseLine = WithoutPadding(text("el"));
    // Taken only along with el, since ErasesBlanksOf looks at eraseLine alone to answer for both
    // kinds of erasing.
    t.ech_ = t.eraseLine.empty() ? "" : text("ech");
    t.canEraseCharacters = !t.ech_.empty();
  }
  t.enter = WithoutPadding(text("smcup") + text("rmir")) + t.sgr0_ + WithoutPadding(text("clear"));
  t.leave = t.sgr0_ + WithoutPadding(text("op") + text("cnorm") + text("rmcup"));
  t.hideCursor = WithoutPadding(text("civis"));
  t.showCursor = WithoutPadding(text("cnorm"));
  t.bell = WithoutPadding(text("bel"));
  t.rows = std::max(library.tigetnum("lines"), 0);
  t.columns = std::max(library.tigetnum("cols"), 0);
  t.scrollsAtTheCorner = library.tigetflag("am") == 1 && library.tigetflag("xenl") != 1;
  // set_curterm returns the description it replaces, so this one line makes the former current
  // again and frees the one read here.
  library.del_curterm(library.set_curterm(before));
  if (t.cup_.empty() || hardCopy) {
    problem = Problem(1, name);
    return std::nullopt;
  }
  return t;
}

std::string TerminalStrings::Move(int row, int column) const {
  return WithoutPadding(tiparm_(cup_.c_str(), row - 1, column - 1));
}

bool TerminalStrings::ErasesBlanksOf(std::uint8_t attr) const {
  // Must match Attribute, which falls back to reverse video for blink only without a blink string,
  // and adds either only when sgr0 can undo it.
  const bool reversed = (attr & 0x80) != 0 && blink_.empty() && !reverse_.empty() && !sgr0_.empty();
  return !eraseLine.empty() && !reversed;
}

std::string TerminalStrings::EraseCharacters(int n) const {
  return ech_.empty() ? "" : WithoutPadding(tiparm_(ech_.c_str(), n));
}

std::string TerminalStrings::Attribute(std::uint8_t attr) const {
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  const bool bright = fg >= 8, blink = (attr & 0x80) != 0;
  const bool colours = !setForeground_.empty();
  // Without a way back to plain text (sgr0), bold and blink would stay on.
  std::string s = sgr0_;
  if (!sgr0_.empty()) {
    if (bright && !(colours && sixteenColours_)) s += bold_;
    if (blink) s += blink_.empty() ? reverse_ : blink_;
  }
  if (colours) {
    const int shade = bright && sixteenColours_ ? 8 : 0;
    // For 0x1E, fg is 14 and bg 1: with setaf and 16 colours, f is kPcToAnsi[6] + 8 = 11 and b is
    // 4; with 8 colours f is 3 and bold carries the brightness.
    const int f = (ansiColours_ ? kPcToAnsi[fg & 7] : fg & 7) + shade;
    const int b = ansiColours_ ? kPcToAnsi[bg] : bg;
    s += WithoutPadding(tiparm_(setForeground_.c_str(), f));
    s += WithoutPadding(tiparm_(setBackground_.c_str(), b));
  }
  return s;
}

}  // namespace fenq
