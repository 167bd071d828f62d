#include "platform/console/curses_library.h"

#include <dlfcn.h>

namespace fenq {

namespace {

template <typename T>
bool Find(void* library, const char* name, T& entry, std::string& error) {
  dlerror();
  void* address = dlsym(library, name);
  if (const char* why = dlerror(); why != nullptr || address == nullptr) {
    error = why != nullptr ? why : std::string(name) + " is missing";
    return false;
  }
  // dlsym() hands out functions and variables alike as void*: POSIX makes
  // the conversion back to the entry's own type well defined.
  entry = reinterpret_cast<T>(address);
  return true;
}

}  // namespace

std::optional<CursesLibrary> LoadCursesLibrary(std::string& error, const char* file) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : std::string(file) + " cannot be loaded";
    return std::nullopt;
  }
  CursesLibrary c{};
  bool found = Find(library, "newterm", c.newterm, error) && Find(library, "set_term", c.set_term, error) &&
               Find(library, "delscreen", c.delscreen, error) && Find(library, "endwin", c.endwin, error) &&
               Find(library, "raw", c.raw, error) && Find(library, "noecho", c.noecho, error) &&
               Find(library, "nonl", c.nonl, error) && Find(library, "intrflush", c.intrflush, error) &&
               Find(library, "typeahead", c.typeahead, error) && Find(library, "has_colors", c.has_colors, error) &&
               Find(library, "start_color", c.start_color, error) && Find(library, "init_pair", c.init_pair, error) &&
               Find(library, "tigetstr", c.tigetstr, error) && Find(library, "curs_set", c.curs_set, error) &&
               Find(library, "setcchar", c.setcchar, error) && Find(library, "wmove", c.wmove, error) &&
               Find(library, "wadd_wch", c.wadd_wch, error) && Find(library, "wrefresh", c.wrefresh, error) &&
               Find(library, "beep", c.beep, error) && Find(library, "reset_prog_mode", c.reset_prog_mode, error) &&
               Find(library, "clearok", c.clearok, error) && Find(library, "stdscr", c.stdscr, error) &&
               Find(library, "COLORS", c.colors, error);
  if (!found) {
    dlclose(library);  // no curses of any use: nothing of it was called
    return std::nullopt;
  }
  return c;
}

}  // namespace fenq
