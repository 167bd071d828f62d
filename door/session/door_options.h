#pragma once
// The pieces of the door's start-up that read its command line and its door
// configuration file, kept apart from StartDoor so each rule can be tried on
// its own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "door/dropfiles/drop_file_layouts.h"

namespace fenq {

// The command tail as the options are compared: leading blanks removed and
// the letters a to z in capitals (other bytes as they are).
std::string NormalizeCommandTail(std::string_view tail);

// The tail cut at its first blank: the first word, and the option text
// after that blank ("" when there is none).
struct CommandWords {
  std::string firstWord;
  std::string optionText;
};
CommandWords SplitCommandTail(std::string_view normalizedTail);

// What the option text asks for. interfaceWord is the last interface word
// found ("" when none was given).
struct DoorOptions {
  std::string irqOption;
  std::string addrOption;
  bool ps2 = false;
  std::int32_t lockedSpeed = 0;
  std::string interfaceWord;
  bool stdio = false;
  bool telnet = false;    // TELNET: the line speaks telnet, and the door negotiates
  bool noTelnet = false;  // NOTELNET: a DOOR32.SYS socket carries no telnet
  bool utf8 = false;      // UTF8: the caller's terminal speaks UTF-8
  bool shell = false;     // SHELL: F5 may start the sysop's shell
  bool askName = false;   // ASKNAME: the caller types a name before the title
  bool network = false;
  std::string rest;  // what is left once every option has been cut out
};
DoorOptions ParseDoorOptions(std::string_view optionText);

// True when the command tail asks for the STDIO option (the caller on the
// door's standard input and output), known before anything else is read.
bool StdioRequested(std::string_view commandTail);

// The interface the drop file's name selects; "PCB14" when it names none.
// Tests in a fixed order, a later match overriding an earlier one, each on
// the whole path in its exact case and on the file's own name without
// regard to case.
std::string InterfaceFromDropFile(std::string_view dropFilePath);

// The drop-file layout an interface word reads and writes back; none for
// "LOCAL", which has no drop file.
std::optional<DropLayout> LayoutOfInterface(std::string_view bbsInterface);

}  // namespace fenq
