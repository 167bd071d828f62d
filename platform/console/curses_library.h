#pragma once
// The ncursesw functions the console renderer calls, as a table. A door is
// usually started by a host without a console, so the library is loaded
// with dlopen() only once a console is there to draw on: a door without one
// never maps ncursesw and libtinfo, which shortens its start and the time
// before main() can catch a host's hang-up. A test hands the renderer a
// recording twin of the table instead.
#define NCURSES_NOMACROS  // the table's members are named as the functions
#include <curses.h>

#include <optional>
#include <string>

namespace fenq {

struct CursesLibrary {
  decltype(&::newterm) newterm;
  decltype(&::set_term) set_term;
  decltype(&::delscreen) delscreen;
  decltype(&::endwin) endwin;
  decltype(&::raw) raw;
  decltype(&::noecho) noecho;
  decltype(&::nonl) nonl;
  decltype(&::intrflush) intrflush;
  decltype(&::typeahead) typeahead;
  decltype(&::has_colors) has_colors;
  decltype(&::start_color) start_color;
  decltype(&::init_pair) init_pair;
  decltype(&::tigetstr) tigetstr;
  decltype(&::curs_set) curs_set;
  decltype(&::setcchar) setcchar;
  decltype(&::wmove) wmove;
  decltype(&::wadd_wch) wadd_wch;
  decltype(&::wrefresh) wrefresh;
  decltype(&::beep) beep;
  decltype(&::reset_prog_mode) reset_prog_mode;
  decltype(&::clearok) clearok;
  // The library's own variables, which newterm() sets.
  WINDOW** stdscr;
  int* colors;
};

// The ncursesw of Debian's libncursesw6 package.
inline constexpr const char* kCursesLibraryFile = "libncursesw.so.6";

// Loads the library and finds every entry of the table; the library then
// stays for the life of the program, as a screen made with it may outlive
// any one renderer. Without it, or with an entry missing, nullopt and the
// loader's own words in error.
std::optional<CursesLibrary> LoadCursesLibrary(std::string& error, const char* file = kCursesLibraryFile);

}  // namespace fenq
