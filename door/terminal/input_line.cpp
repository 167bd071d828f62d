/*
 * Runs one prompt from its printing to its answer. InputLine fills an InputLineState and
 * ServeInputLine loops over it: signals and limits first, then the status line, then the sysop's
 * keyboard, and the caller's line only when the keyboard gave nothing. The text builds up in
 * s.term.inputText, which the chat uses as well.
 */
#include "door/terminal/input_line.h"

#include <string>

#include "door/record/session_end.h"
#include "door/terminal/carrier.h"
#include "door/terminal/door_wait.h"
#include "door/terminal/input.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"
#include "door/terminal/session_clock.h"
#include "door/terminal/status_line.h"
#include "door/terminal/sysop_desk.h"
#include "door/terminal/time_limit.h"
#include "platform/clock.h"
#include "platform/console/keyboard.h"

namespace fenq {

namespace {

constexpr char kEnter = 13, kBackspace = 8, kEscape = 27, kBell = 7;

void Finish(DoorSession& s) {
  NoteKeyTaken(s);
  // A nonzero promptAnswered suppresses the line break once and is reset here for the next prompt.
  if (s.term.promptAnswered == 0)
    NewLines(s, 1);
  else
    s.term.promptAnswered = 0;
}

// A bell in chat rings both sides but takes no column, so it is not kept in
// the chat's line (whose last word the word wrap prints again). The
// caller's bells ring the sysop's console at most once a second, however
// many the caller sends.
void RingInChat(DoorSession& s, InputLineState& st, bool fromCaller) {
  if (fromCaller) {
    double now = s.devices.clock->MonotonicSeconds();
    // With caller bells at 10.0, 10.4 and 11.0 seconds the first and last ring; the dropped one
    // does not restart the second.
    if (st.callerBellRang >= 0 && now - st.callerBellRang < 1) return;
    st.callerBellRang = now;
  }
  EchoKey(s, std::string(1, kBell));
}

}  // namespace

void ReprintInputLine(DoorSession& s, const InputLineState& st) {
  DoorPrint(s, st.prompt, {.colour = st.colour});
  if (st.lineFeeds > 0) NewLines(s, st.lineFeeds);
  // What was typed is shown as typed: a caller's "@" starts no code here.
  DoorPrint(s, "", {.colour = s.term.inputColor});
  PrintLiteral(s, s.term.inputText);
  // Outside a chat the echo sends no colour, so the caller's must be set before the first key.
  SendRemote(s, SetColor(s, s.term.inputColor, s.term.textBackground));
}

void ServeInputLine(DoorSession& s, InputLineState& st) {
  Clock& clock = *s.devices.clock;
  std::string shownTime;
  float shownMinutes = 0;
  for (;;) {
    CheckSignals(s);
    CheckWaitLimits(s, st.deadline);

    SysopDesk* desk = s.devices.sysop;
    if (desk && st.chat && st.wrapArmed && LocalCursorColumn(s) == 79) {
      desk->WordWrap(s);
      st.wrapArmed = false;
      continue;
    }

    std::string now = clock.TimeHHMM();
    if (now != shownTime || s.time.minutesLeft != shownMinutes) {
      shownTime = now;
      shownMinutes = s.time.minutesLeft;
      DrawStatusLine(s);
    }

    std::string key = s.devices.keyboard ? s.devices.keyboard->PollKey() : "";
    // During a chat F10 fails this test and goes to desk->Key like other extended keys.
    if (key == ExtendedKey(scan::F10) && !st.chat) {
      if (desk) desk->StartChat(s, st);
      continue;
    }
    if (!key.empty() && key[0] == '\0') {
      if (desk) desk->Key(s, key, st.deadline);
      continue;
    }
    // Only a desk starts a chat, so only a desk ends one.
    if (desk && key.size() == 1 && key[0] == kEscape && st.chat) {
      desk->EndChat(s, st);
      // Leaves without Finish, so no line break is printed and promptAnswered stays as it was.
      if (st.endWithChat) return;
      ReprintInputLine(s, st);
      continue;
    }

    bool fromCaller = false;
    if (key.empty()) {
      key = RemoteKey(s);
      fromCaller = true;
    }
    if (key.empty()) {
      WaitForInput(s, WaitSliceMs(clock, kIdleWaitCapMs));
      continue;
    }

    // Enter and Backspace are handled before the allowedChars test, so they work whatever that set
    // holds.
    if (key[0] == kEnter) {
      if (!st.chat) return Finish(s);
      s.term.inputText.clear();
      NewLines(s, 1);
      continue;
    }
    if (key[0] == kBackspace) {
      BackspaceInput(s, s.term.inputText);
      continue;
    }
    if (s.term.allowedChars.find(key[0]) == std::string::npos) continue;
    // The first allowed key is the whole answer, with no Enter needed.
    if (st.maxLength == -1) {
      s.term.inputText = key;
      EchoKey(s, key);
      return Finish(s);
    }
    // With maxLength 5 a sixth character is dropped without an echo; 0 skips the test.
    if (st.maxLength > 0 && s.term.inputText.size() >= static_cast<std::size_t>(st.maxLength)) continue;
    // Refused characters never get this far, so they do not postpone the deadline.
    st.deadline = WholeSecondsCount(clock) + s.term.inactivitySeconds;
    NoteKeyTaken(s);
    if (st.chat && key[0] == kBell) {
      RingInChat(s, st, fromCaller);
      continue;
    }
    // Either side may type next, so in chat each character is preceded by its writer's colour.
    if (st.chat) SendRemote(s, SetColor(s, fromCaller ? s.term.inputColor : 10, s.term.textBackground));
    s.term.inputText += key;
    EchoKey(s, key);
    st.wrapArmed = true;
  }
}

void InputLine(DoorSession& s, std::string_view prompt, int lineFeeds, int maxLength, int colour) {
  InputLineState st;
  st.prompt = std::string(prompt);
  st.lineFeeds = lineFeeds;
  st.colour = colour;
  st.maxLength = maxLength;
  st.deadline = WholeSecondsCount(*s.devices.clock) + s.term.inactivitySeconds;
  // Cleared before the reprint, which would otherwise show the previous answer.
  s.term.inputText.clear();
  ReprintInputLine(s, st);
  ServeInputLine(s, st);
}

}  // namespace fenq
