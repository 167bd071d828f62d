#include "door/session/door_options.h"

#include <limits>
#include <optional>

#include "door/basic/basic_number.h"
#include "door/session/start_door.h"
#include "platform/text/ascii_case.h"
#include "platform/whole_number.h"

namespace fenq {

namespace {

// Finds keyword in text (first occurrence) and cuts the option out, with the
// blank that ends it. A valued option (IRQ=4) runs from the keyword to the
// next blank; a plain word is the keyword alone.
std::optional<std::string> CutOption(std::string& text, std::string_view keyword, bool valued) {
  std::size_t at = text.find(keyword);
  if (at == std::string::npos) return std::nullopt;
  std::size_t end = valued ? text.find(' ', at) : at + keyword.size();
  if (end == std::string::npos) end = text.size();
  std::string option = text.substr(at, end - at);
  std::size_t cutTo = end < text.size() && text[end] == ' ' ? end + 1 : end;  // 1-based last position cut
  text = CutRange(text, static_cast<float>(at + 1), static_cast<float>(cutTo));
  return option;
}

// The LOCKED: speed: its leading digits (and a fraction), rounded half to
// even to a 32-bit integer; no digits, or a value that does not fit, gives 0.
std::int32_t LockedSpeed(std::string_view text) {
  double rounded = RoundHalfEven(LeadingNumber(text, NumberForm::Digits));
  if (rounded > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

std::string NormalizeCommandTail(std::string_view tail) {
  std::size_t start = tail.find_first_not_of(' ');
  return AsciiUpper(start == std::string_view::npos ? std::string_view() : tail.substr(start));
}

CommandWords SplitCommandTail(std::string_view tail) {
  CommandWords words;
  std::size_t blank = tail.find(' ');
  if (blank == std::string_view::npos) {
    words.firstWord = std::string(tail);
    return words;
  }
  words.firstWord = std::string(tail.substr(0, blank));
  words.optionText = CutRange(tail, 1, static_cast<float>(blank + 1));
  return words;
}

DoorOptions ParseDoorOptions(std::string_view optionText) {
  std::string text(optionText);
  DoorOptions o;
  if (auto irq = CutOption(text, "IRQ=", true)) o.irqOption = *irq;
  if (auto addr = CutOption(text, "ADDR=&H", true)) o.addrOption = *addr;
  if (CutOption(text, "PS2", false)) o.ps2 = true;
  if (auto locked = CutOption(text, "LOCKED:", true)) o.lockedSpeed = LockedSpeed(std::string_view(*locked).substr(7));
  // Searched in this order, each overriding the one before.
  for (const char* word : {"LOCAL", "PCB121", "PCB122", "DOORSYS", "RBBS", "WILDCAT", "DOOR32"})
    if (CutOption(text, word, false)) o.interfaceWord = word;
  // The caller's line on standard input and output instead of a serial port.
  if (CutOption(text, "STDIO", false)) o.stdio = true;
  // NOTELNET first: it holds the word TELNET.
  if (CutOption(text, "NOTELNET", false)) o.noTelnet = true;
  if (CutOption(text, "TELNET", false)) o.telnet = true;
  if (CutOption(text, "UTF8", false)) o.utf8 = true;
  if (CutOption(text, "SHELL", false)) o.shell = true;
  if (CutOption(text, "ASKNAME", false)) o.askName = true;
  if (CutOption(text, "NETWORK", false)) o.network = true;
  o.rest = text;
  return o;
}

bool StdioRequested(std::string_view commandTail) {
  return ParseDoorOptions(SplitCommandTail(NormalizeCommandTail(commandTail)).optionText).stdio;
}

namespace {

// How a drop-file path is matched against a name.
enum class NameTest {
  EndsWith,  // the path's last characters
  Contains,  // anywhere in the path
  FileName,  // the file name itself
};

struct NameRule {
  NameTest test;
  std::string_view name;  // in capitals
  const char* bbsInterface;
};

// Tried in this order; a later match overrides an earlier one, so a DORINFO
// folder holding a DOOR.SYS still reads as DORINFO. Each rule matches the
// path as written, in its exact case; and, because DOS file names had no
// case and the Linux hosts write door.sys, dorinfo1.def, callinfo.bbs,
// pcboard.sys and door32.sys in lower case as often as not, the file's own
// name in capitals. Only the file's own name: a folder named dorinfo-nodes
// must not make a door.sys in it a DORINFO file.
constexpr NameRule kNameRules[] = {
    {NameTest::EndsWith, "PCBOARD.SYS", "PCB14"},    {NameTest::EndsWith, "DOOR.SYS", "DOORSYS"},
    {NameTest::EndsWith, "CALLINFO.BBS", "WILDCAT"}, {NameTest::Contains, "DORINFO", "RBBS"},
    {NameTest::FileName, "DOOR32.SYS", "DOOR32"},
};

std::string_view FileNameOf(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool Matches(const NameRule& rule, std::string_view path) {
  switch (rule.test) {
    case NameTest::EndsWith:
      return path.size() >= rule.name.size() && path.substr(path.size() - rule.name.size()) == rule.name;
    case NameTest::Contains: return path.find(rule.name) != std::string_view::npos;
    case NameTest::FileName: return FileNameOf(path) == rule.name;
  }
  return false;
}

}  // namespace

std::string InterfaceFromDropFile(std::string_view path) {
  const std::string upperName = AsciiUpper(FileNameOf(path));
  std::string chosen = "PCB14";
  for (const NameRule& rule : kNameRules)
    if (Matches(rule, path) || Matches(rule, upperName)) chosen = rule.bbsInterface;
  return chosen;
}

std::optional<DropLayout> LayoutOfInterface(std::string_view bbsInterface) {
  if (bbsInterface == "PCB14") return DropLayout::PcbBinary14;
  if (bbsInterface == "PCB121" || bbsInterface == "PCB122") return DropLayout::PcbBinary12;
  if (bbsInterface == "DOORSYS") return DropLayout::DoorSys;
  if (bbsInterface == "WILDCAT") return DropLayout::CallInfo;
  if (bbsInterface == "RBBS") return DropLayout::DorInfo;
  if (bbsInterface == "DOOR32") return DropLayout::Door32;
  return std::nullopt;
}

}  // namespace fenq
