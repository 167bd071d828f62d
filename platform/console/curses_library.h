#pragma once
// The functions of the ncurses libraries the console renderer calls: their
// terminfo layer alone (libtinfo), the terminal's description and its
// capability strings. The renderer keeps the screen itself and knows which
// cells changed, so it writes those cells' strings in one write() of its
// own instead of keeping a second screen in curses.
//
// A door is usually started by a host without a console, so the library is
// loaded with dlopen() only once a console is there to draw on: a door
// without one never maps libtinfo, which shortens its start and the time
// before main() can catch a host's hang-up. A test hands the renderer a
// recording twin of the table instead.
#include <optional>
#include <string>

struct term;  // ncurses' TERMINAL, only ever handed back to the library

namespace fenq {

struct CursesLibrary {
  // Reads the description of the terminal named (nullptr: TERM's) and makes
  // it the current one; error tells why it could not (1 a hard-copy
  // terminal, 0 an unknown or generic one, -1 no terminal database).
  int (*setupterm)(const char* name, int fd, int* error);
  // Sets the current terminal (nullptr: none) and returns the one before.
  term* (*set_curterm)(term* terminal);
  int (*del_curterm)(term* terminal);
  // A capability of the current terminal by its terminfo name: a string
  // (nullptr when absent, (char*)-1 when the name is no string's), a number
  // (negative when absent) or a flag (1 when set).
  char* (*tigetstr)(const char* name);
  int (*tigetnum)(const char* name);
  int (*tigetflag)(const char* name);
  // A capability string with its parameters (ints) filled in, in a buffer
  // of the library's that the next call reuses.
  char* (*tiparm)(const char* format, ...);
};

// The terminfo library of Debian's libtinfo6 package (fenqcfg's curses
// stands on it too).
inline constexpr const char* kCursesLibraryFile = "libtinfo.so.6";
inline constexpr const char* kCursesLibraryPackage = "libtinfo6";

// Loads the library and finds every entry of the table; the library then
// stays for the life of the program. Without it, or with an entry missing,
// nullopt and the loader's own words in error.
std::optional<CursesLibrary> LoadCursesLibrary(std::string& error, const char* file = kCursesLibraryFile);

}  // namespace fenq
