#include "door/line/line_stages.h"

#include "door/line/inherited_line.h"

namespace fenq {

LineStages StagesOf(const DoorSession& s) {
  LineStages stages;
  bool telnetSocket = Door32Line(s) && s.commType == 2 && !s.noTelnetLine;
  stages.telnet = s.telnetLine || telnetSocket;
  stages.negotiate = s.telnetLine;
  stages.utf8 = s.utf8Line;
  return stages;
}

}  // namespace fenq
