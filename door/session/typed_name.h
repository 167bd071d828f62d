#pragma once
// A name typed at the door's name prompt: by the sysop at the local login,
// or by the caller on the line with ASKNAME. Both take the same rules.
#include <cstddef>
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

// The prompt's words; the door adds "? " after them.
inline constexpr const char* kNamePrompt = "Please enter your full complete name";

// The most a name prompt takes, as DOS's own line input did; keys past it
// do nothing. The top-ten table keeps the first 41 of them.
inline constexpr std::size_t kLongestTypedName = 255;

// userName is typed in capitals (a to z; other bytes as they are), and
// firstName and lastName are split from it at its first blank; a name of
// one word is the first name alone.
void TakeTypedName(DoorSession& s, std::string_view typed);

}  // namespace fenq
