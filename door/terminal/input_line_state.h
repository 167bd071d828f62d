#pragma once
// What InputLine keeps while it waits, shared with the chat that runs inside
// it. Internal to the door's input files.
#include <string>
#include <string_view>

#include "door/session/door_session.h"

namespace fenq {

struct InputLineState {
  std::string prompt;
  float lineFeeds = 0;
  float colour = 0;
  float maxLength = 0;
  // Inactivity deadline, on the count of WholeSecondsCount (runs on across
  // midnight).
  double deadline = 0;

  bool chat = false;
  float chatStart = 0;  // whole seconds since midnight
  std::string savedText;
  float savedMaxLength = 0;
  // Set by every echo in chat; the word wrap at column 79 runs once per
  // arrival there, so a line without a blank carries on instead of stalling.
  bool wrapArmed = false;
  // RunChat: the wait ends with the chat instead of going back to a prompt.
  bool endWithChat = false;
};

// Serves passes until the input ends (or the chat, with endWithChat).
void ServeInputLine(DoorSession& s, InputLineState& st);
// The (re)print step: the prompt, the text typed so far, the input colour.
void ReprintInputLine(DoorSession& s, const InputLineState& st);

void StartChat(DoorSession& s, InputLineState& st);
void EndChat(DoorSession& s, InputLineState& st);

}  // namespace fenq
