#include "door/sysop/chat.h"

#include <string>

#include "door/sysop/sysop_keys.h"
#include "door/sysop/sysop_log.h"
#include "door/terminal/input_line.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"
#include "door/terminal/session_clock.h"
#include "door/terminal/time_limit.h"
#include "platform/clock.h"
#include "platform/text/printable_text.h"

namespace fenq {

void StartChat(DoorSession& s, InputLineState& st) {
  Clock& clock = *s.devices.clock;
  NewLines(s, 3);
  LogChat(s, true);
  DoorPrint(s, "Sysop started chat at " + clock.TimeHHMM(), {.colour = kWhite, .lineFeeds = 1});
  NewLines(s, 1);
  // The names come from the BBS's files: shown as they are, never as codes,
  // and never a control byte of them as a control.
  std::string greeting =
      "Hello, " + PrintableText(s.caller.userName) + ". This is " + PrintableText(s.setup.sysopName) + ". ";
  DoorPrint(s, "", {.colour = kLightGreen});
  PrintLiteral(s, greeting);
  st.savedText = s.term.inputText;
  s.term.inputText = greeting;
  st.savedMaxLength = st.maxLength;
  st.maxLength = 0;
  st.chat = true;
  st.chatStart = WholeSecondsOfDay(clock.Now());
  st.wrapArmed = true;
}

void EndChat(DoorSession& s, InputLineState& st) {
  st.chat = false;
  NewLines(s, 3);
  LogChat(s, false);
  DoorPrint(s, "Sysop ended chat at " + s.devices.clock->TimeHHMM(), {.colour = kWhite, .lineFeeds = 1});
  s.term.inputText.clear();
  NewLines(s, 2);
  st.maxLength = st.savedMaxLength;
  CreditTimeSince(s, st.chatStart);
  s.term.inputText = st.savedText;
}

void RunChat(DoorSession& s) {
  InputLineState st;
  st.maxLength = 0;
  st.deadline = WholeSecondsCount(*s.devices.clock) + s.term.inactivitySeconds;
  st.endWithChat = true;
  StartChat(s, st);
  ServeInputLine(s, st);
}

void ChatWordWrap(DoorSession& s) {
  std::size_t blank = s.term.inputText.rfind(' ');
  if (blank == std::string::npos) {
    s.term.inputText.clear();
    return;
  }
  // Position i of the chat line stands in column i.
  EraseBackTo(s, static_cast<int>(blank) + 1);
  NewLines(s, 1);
  s.term.inputText.erase(0, blank + 1);
  // The word is the caller's or the sysop's own typing: shown literally.
  DoorPrint(s, "", {});
  PrintLiteral(s, s.term.inputText);
}

void EraseBackTo(DoorSession& s, int column) {
  int times = LocalCursorColumn(s) - column;
  if (times <= 0) return;
  std::string erase;
  for (int i = 0; i < times; ++i) erase += "\b \b";
  LocalPrint(s, erase, 0);
  SendRemote(s, erase);
}

}  // namespace fenq
