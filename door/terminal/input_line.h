#pragma once
// A line of text typed by the caller or the sysop (InputLine), and what it
// keeps while it waits, shared with the chat that runs inside it.
#include <string>
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

struct InputLineState {
  std::string prompt;
  int lineFeeds = 0;
  int colour = 0;
  int maxLength = 0;  // singleKeyLength (-1): one key; 0: no limit (the chat)
  // Inactivity deadline, on the count of WholeSecondsCount (runs on across
  // midnight).
  double deadline = 0;

  bool chat = false;
  double chatStart = 0;  // whole seconds since midnight
  std::string savedText;
  int savedMaxLength = 0;
  // Set by every echo in chat; the word wrap at column 79 runs once per
  // arrival there, so a line without a blank carries on instead of stalling.
  bool wrapArmed = false;
  // RunChat: the wait ends with the chat instead of going back to a prompt.
  bool endWithChat = false;
  // When a bell of the caller's last rang in chat (the clock's monotonic
  // seconds; below 0 for none): one rings at most once a second.
  double callerBellRang = -1;
};

// Serves passes until the input ends (or the chat, with endWithChat).
void ServeInputLine(DoorSession& s, InputLineState& st);
// The (re)print step: the prompt, the text typed so far, the input colour.
void ReprintInputLine(DoorSession& s, const InputLineState& st);

// Prompts and takes a line of up to maxLength characters from either side
// into s.term.inputText; the sysop's keys and the chat are served meanwhile.
void InputLine(DoorSession& s, std::string_view prompt, int lineFeeds, int maxLength, int colour);

}  // namespace fenq
