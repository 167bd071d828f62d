/*
 * Acts on the sysop's two-character extended keys: most flip a flag in s.caller and fall out of
 * the switch to redraw the status line.
 */
#include "door/sysop/sysop_keys.h"

#include <string>

#include "door/record/session_end.h"
#include "door/sysop/dos_shell.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"
#include "door/terminal/status_line.h"
#include "platform/console/keyboard.h"
#include "platform/text/printable_text.h"

namespace fenq {

namespace {

// A BBS toggle: -1 (on) and 0 (off) swap; any other value is left alone.
void Toggle(float& flag) {
  if (flag == -1)
    flag = 0;
  else if (flag == 0)
    flag = -1;
}

}  // namespace

void SysopKey(DoorSession& s, std::string_view key, double& deadline) {
  if (key.size() < 2 || key[0] != '\0') return;
  switch (key[1]) {
    // RequestEnd does not return, so F8 never runs on into F3.
    case scan::F8: RequestEnd(EndReason::SentBack);
    case scan::F3: Toggle(s.caller.printerOn); break;
    case scan::F4: Toggle(s.caller.pageBell); break;
    case scan::F7: Toggle(s.caller.callerAlarm); break;
    case scan::AltX:
      // exitToDos and sysopNext exclude each other: changing either one clears the other.
      s.caller.exitToDos = !s.caller.exitToDos;
      s.caller.sysopNext = false;
      break;
    case scan::AltN:
      s.caller.sysopNext = !s.caller.sysopNext;
      s.caller.exitToDos = false;
      break;
    // Returns past the redraw below, as unknown keys do.
    case scan::F5: RunDosShell(s, deadline); return;
    default: return;
  }
  DrawStatusLine(s);
}

}  // namespace fenq
