/*
 * Declares the call that draws the session's status line.
 */
#pragma once
#include "door/door_session.h"

namespace fenq {

void DrawStatusLine(DoorSession& s);

}  // namespace fenq
