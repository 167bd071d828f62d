#include "door/terminal/prompts.h"

#include <string>

#include "door/terminal/input.h"
#include "door/terminal/input_line.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "platform/text/ascii_case.h"

namespace fenq {

namespace {

constexpr std::string_view kMorePrompt = "More [@X0CY@X0E]es, [@X0CN@X0E]o, [@X0CC@X0E]ontinous? ";
constexpr std::string_view kPressPrompt = "                         Press [@X0CANY KEY@X0E] to continue:";
constexpr int kPromptColour = kYellow;

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Shows a prompt and takes one key; the prompt's line is erased afterwards,
// so the text after the macro goes on where the prompt stood.
void AskOneKey(DoorSession& s, std::string_view prompt) {
  s.term.promptAnswered = 1;
  DoorPrint(s, prompt, {.colour = kPromptColour});
  InputLine(s, "", 0, s.term.singleKeyLength, kPromptColour);
}

void MoreCommand(DoorSession& s) {
  AskOneKey(s, kMorePrompt);
  s.term.inputText = AsciiUpper(s.term.inputText);
  if (s.term.inputText != "Y" && s.term.inputText != "N" && s.term.inputText != "C")
    s.term.inputText = "Y";  // Enter too
  s.term.commandResult = s.term.inputText;
  EraseLine(s);
}

void PressAnyKeyCommand(DoorSession& s) {
  AskOneKey(s, kPressPrompt);
  EraseLine(s);
}

}  // namespace

std::string ProperCase(std::string_view name) {
  std::string out = TrimSpaces(name);
  if (out.empty()) return out;
  out[0] = ToUpper(out[0]);
  for (std::size_t i = 1; i < out.size(); ++i) {
    char c = out[i];
    if (c == '.' || c == '\'' || c == ' ') {
      if (i + 1 < out.size()) out[i + 1] = ToUpper(out[i + 1]);
      ++i;  // the letter after a separator keeps its capital
    } else {
      out[i] = ToLower(c);
    }
  }
  return out;
}

void NewLines(DoorSession& s, int count) {
  for (int i = 1; i <= count; ++i) {
    LocalWrite(s, "\r\n");
    SendRemote(s, "\r\n");
  }
}

void DoorCommand(DoorSession& s) {
  s.term.commandWord = AsciiUpper(s.term.commandWord);
  std::string_view word = std::string_view(s.term.commandWord).substr(0, 4);
  if (word == "MORE") {
    MoreCommand(s);
  } else if (word == "PRES") {
    PressAnyKeyCommand(s);
  } else if (word == "NAME") {
    // An empty name gives an empty result, never the answer of the last prompt.
    s.term.commandResult = ProperCase(s.term.commandArgument);
  }
}

void EraseLine(DoorSession& s) {
  int column = LocalCursorColumn(s);
  std::string erase;
  for (int i = 1; i < column; ++i) erase += "\b \b";
  LocalWrite(s, erase);
  SendRemote(s, erase);
}

}  // namespace fenq
