/*
 * Turns one typed line into the caller's full, first and last names.
 */
#include "door/session/typed_name.h"
#include "platform/text/ascii_case.h"

#include <string>

namespace fenq {

void TakeTypedName(DoorSession& s, std::string_view typed) {
  s.caller.userName = AsciiUpper(typed);
  std::size_t blank = s.caller.userName.find(' ');
  if (blank == std::string::npos) {
    s.caller.firstName = s.caller.userName;
    s.caller.lastName.clear();
  } else {
    s.caller.firstName = s.caller.userName.substr(0, blank);
    // "Ann Lee Fox" gives "ANN" and "LEE FOX"; a leading blank leaves firstName empty.
    s.caller.lastName = s.caller.userName.substr(blank + 1);
  }
}

}  // namespace fenq
