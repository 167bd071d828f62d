#pragma once
// ASKNAME: a bare listener hands every caller the one name of its shared
// drop file, so the door asks the caller on the line for a name before the
// title screen, with the local login's prompt and rules, and plays the
// session under it. The drop file is not rewritten with it: DOOR32.SYS never
// is, and the other layouts go back with the drop file's own name.
#include <string>
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

// Why a typed name cannot be taken, as the one line the caller reads before
// the prompt comes again; "" when it can. A name may hold no control byte
// (one would act on every terminal that shows the name), and must hold more
// than blanks.
std::string NameRefusal(std::string_view typed);

// With ASKNAME, and unless the local login has asked already: asks the
// caller until a name is taken, and makes it the caller's name for the
// session (in capitals, split as the local login splits it), with a line in
// the log. Every wait is a wait for a key: the time limit, the inactivity
// limit, a hang-up and the host's signals end the session here as anywhere.
void AskCallerName(DoorSession& s);

}  // namespace fenq
