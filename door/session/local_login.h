#pragma once
#include "door/session/door_session.h"

namespace fenq {

void LocalLogin(DoorSession& s);

}  // namespace fenq
