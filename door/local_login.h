/*
 * Declares a login operation that works on the session passed by reference.
 */
#pragma once
#include "door/door_session.h"

namespace fenq {

void LocalLogin(DoorSession& s);

}  // namespace fenq
