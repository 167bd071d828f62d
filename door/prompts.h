/*
 * Declares three operations that act on the session passed by reference.
 */
#pragma once
#include "door/door_session.h"

namespace fenq {

void NewLines(DoorSession& s, float count);
void DoorCommand(DoorSession& s);
void EraseLine(DoorSession& s);

}  // namespace fenq
