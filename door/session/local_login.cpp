/*
 * Fills the session for someone at the local console, with typed answers and fixed values.
 * LocalLogin marks the line as local, clears the screen, then asks for a name and for ANSI
 * graphics through Ask. The session clock starts only once both answers are in.
 */
#include "door/session/local_login.h"

#include <optional>
#include <string>

#include "door/session/close_door.h"
#include "door/session/console_line_input.h"
#include "door/session/typed_name.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "door/terminal/time_limit.h"
#include "platform/console/screen_model.h"
#include "platform/text/ascii_case.h"

namespace fenq {

namespace {

// One question on the local console. Nobody answering within the
// inactivity limit ends the program, rather than holding the node for ever.
std::string Ask(DoorSession& s, const char* question, int colour) {
  LocalColor(s, colour, 0);
  LocalPrint(s, std::string(question) + "? ", 0);
  // A limit of zero or less falls back to 300 seconds.
  std::optional<std::string> answer =
      ReadConsoleLine(s, s.term.inactivitySeconds > 0 ? s.term.inactivitySeconds : 300, kLongestTypedName);
  // EndProgram does not return, so the dereference below is reached only with an answer.
  if (!answer) {
    LocalPrint(s, "", 1);
    LocalColor(s, 12, 0);
    LocalPrint(s, "Sorry, but your keyboard time has expired!", 1);
    EndProgram(s);
  }
  return *answer;
}

void ClearLocalScreen(DoorSession& s) {
  ScreenModel* screen = s.devices.screen;
  if (!screen) return;
  screen->ClearAll();
  s.term.currentWindow = 1;
  screen->SelectWindow(1);
  screen->Locate(1, 1);
}

}  // namespace

void LocalLogin(DoorSession& s) {
  s.line.dataBits = 8;
  // Joined before the questions because the sysop check near the end compares the typed name with
  // it.
  s.setup.sysopName = s.setup.sysopFirstName + " " + s.setup.sysopLastName;
  s.line.state = LineState::Local;
  s.line.connectSpeed = 0;
  s.caller.password = "LOCALMODE";
  s.caller.memorizedMessage = 0;
  s.caller.byteLimit = 999;
  s.caller.callInfoLine9 = 0;
  s.caller.userRecord = 0;

  ClearLocalScreen(s);
  TakeTypedName(s, Ask(s, kNamePrompt, 14));
  std::string ansi = AsciiUpper(Ask(s, "Do you want ANSI graphics (Y/N)", 10));
  // Only the first character counts: "yes" becomes "YES" and gives Ansi, while an empty answer or
  // " y" gives Plain.
  s.caller.graphicsMode = !ansi.empty() && ansi[0] == 'Y' ? Graphics::Ansi : Graphics::Plain;

  s.caller.dropMinutesLeft = 500;
  s.line.comPort = 0;
  StartSessionClock(s, s.caller.dropMinutesLeft);

  s.caller.pageBell = -1;
  s.caller.callerAlarm = -1;
  s.caller.screenDisplay = 0;
  s.caller.printerOn = 0;
  s.caller.nodeNumber = 1;
  s.caller.userIsSysop = s.caller.firstName == "Sysop" || s.caller.userName == s.setup.sysopName;
  s.caller.conferenceNumber = 0;
  s.term.textColor = 7;
}

}  // namespace fenq
