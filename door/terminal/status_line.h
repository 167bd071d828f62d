#pragma once
#include "door/session/door_session.h"

namespace fenq {

void DrawStatusLine(DoorSession& s);
// DrawStatusLine without redrawing the console: for a print that redraws once at its end.
void RedrawStatusRows(DoorSession& s);

}  // namespace fenq
