#include "door/session/ask_name.h"

#include "door/session/door_log.h"
#include "door/session/typed_name.h"
#include "door/terminal/input.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"
#include "platform/text/printable_text.h"

namespace fenq {

namespace {

constexpr char kEnter = 13;
constexpr char kBackspace = 8;
// A Unix terminal's Backspace key sends DEL, and a telnet client passes it on.
constexpr char kDelete = 127;

bool IsControl(unsigned char c) { return c < 32 || c == 127; }

// Blanks and code page 437's no-break space, which shows as one.
std::string_view WithoutBlanksAround(std::string_view text) {
  constexpr std::string_view kBlanks = " \xff";
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// One line from either side, up to Enter. Each pass is a GetKey, which
// checks the limits and the line first.
std::string ReadTypedName(DoorSession& s) {
  std::string typed;
  for (;;) {
    std::string key = GetKey(s);
    if (key.size() != 1) continue;  // no key yet, or a function key of the sysop's
    char c = key[0];
    if (c == kEnter) return typed;
    if (c == kBackspace || c == kDelete) {
      BackspaceInput(s, typed);
      continue;
    }
    if (typed.size() >= kLongestTypedName) continue;
    typed += c;
    // A control byte is kept (the name is refused at Enter, with the reason)
    // but shown as '?', in one column as every byte, so Backspace takes it
    // back and nothing reaches either screen as a control.
    EchoKey(s, PrintableText(key));
  }
}

}  // namespace

std::string NameRefusal(std::string_view typed) {
  for (char c : typed)
    if (IsControl(static_cast<unsigned char>(c))) return "Sorry, a name can not hold control characters.";
  if (WithoutBlanksAround(typed).empty()) return "Sorry, a name can not be blank.";
  return "";
}

void AskCallerName(DoorSession& s) {
  if (!s.setup.askName || s.setup.bbsInterface == "LOCAL") return;
  ClearScreen(s);
  std::string typed;
  for (;;) {
    DoorPrint(s, std::string(kNamePrompt) + "? ", {.colour = kYellow});
    DoorPrint(s, "", {.colour = s.term.inputColor});
    typed = ReadTypedName(s);
    NewLines(s, 1);
    std::string refusal = NameRefusal(typed);
    if (refusal.empty()) break;
    DoorPrint(s, refusal, {.colour = kLightRed, .lineFeeds = 1});
  }
  std::string dropFileName = s.caller.userName;
  if (!s.caller.dropFileUserName) s.caller.dropFileUserName = dropFileName;
  TakeTypedName(s, WithoutBlanksAround(typed));
  // Whoever the drop file named, a name typed on the line is no one the host
  // vouched for: it never makes the caller the sysop.
  s.caller.userIsSysop = false;
  LogEvent(s, "caller typed the name \"" + s.caller.userName + "\" (the drop file names \"" + dropFileName + "\")");
}

}  // namespace fenq
