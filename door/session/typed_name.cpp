#include "door/session/typed_name.h"

#include <string>

namespace fenq {

void TakeTypedName(DoorSession& s, std::string_view typed) {
  s.userName = std::string(typed);
  for (char& c : s.userName)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  std::size_t blank = s.userName.find(' ');
  if (blank == std::string::npos) {
    s.firstName = s.userName;
    s.lastName.clear();
  } else {
    s.firstName = s.userName.substr(0, blank);
    s.lastName = s.userName.substr(blank + 1);
  }
}

}  // namespace fenq
