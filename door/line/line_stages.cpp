/*
 * Turns the session's options and DOOR32.SYS comm type into stages; NOTELNET affects only the comm
 * type, so TELNET overrides it.
 */
#include "door/line/line_stages.h"

#include "door/line/inherited_line.h"

namespace fenq {

LineStages StagesOf(const DoorSession& s) {
  LineStages stages;
  bool telnetSocket = Door32Line(s) && s.line.commType == 2 && !s.setup.noTelnetLine;
  stages.telnet = s.setup.telnetLine || telnetSocket;
  stages.negotiate = s.setup.telnetLine;
  stages.utf8 = s.setup.utf8Line;
  return stages;
}

}  // namespace fenq
