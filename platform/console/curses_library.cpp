#include "platform/console/curses_library.h"

#include <dlfcn.h>
#include <term.h>

#include <type_traits>

namespace fenq {

namespace {

// The table is called through these types: they must be the library's own.
static_assert(std::is_same_v<decltype(CursesLibrary::setupterm), decltype(&::setupterm)>);
static_assert(std::is_same_v<decltype(CursesLibrary::set_curterm), decltype(&::set_curterm)>);
static_assert(std::is_same_v<decltype(CursesLibrary::del_curterm), decltype(&::del_curterm)>);
static_assert(std::is_same_v<decltype(CursesLibrary::tigetstr), decltype(&::tigetstr)>);
static_assert(std::is_same_v<decltype(CursesLibrary::tigetnum), decltype(&::tigetnum)>);
static_assert(std::is_same_v<decltype(CursesLibrary::tigetflag), decltype(&::tigetflag)>);
static_assert(std::is_same_v<decltype(CursesLibrary::tiparm), decltype(&::tiparm)>);

template <typename T>
bool Find(void* library, const char* symbol, T& entry, std::string& error) {
  dlerror();
  void* address = dlsym(library, symbol);
  if (const char* why = dlerror(); why != nullptr || address == nullptr) {
    error = why != nullptr ? why : std::string(symbol) + " is missing";
    return false;
  }
  // dlsym() hands out functions as void*: POSIX makes the conversion back
  // to the entry's own type well defined.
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
  bool found = Find(library, "setupterm", c.setupterm, error) && Find(library, "set_curterm", c.set_curterm, error) &&
               Find(library, "del_curterm", c.del_curterm, error) && Find(library, "tigetstr", c.tigetstr, error) &&
               Find(library, "tigetnum", c.tigetnum, error) && Find(library, "tigetflag", c.tigetflag, error) &&
               Find(library, "tiparm", c.tiparm, error);
  if (!found) {
    dlclose(library);  // of no use: nothing of it was called
    return std::nullopt;
  }
  return c;
}

}  // namespace fenq
