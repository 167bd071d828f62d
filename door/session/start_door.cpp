#include "door/session/start_door.h"

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "door/dropfiles/drop_file_lines.h"
#include "door/session/close_door.h"
#include "door/session/door_log.h"
#include "door/session/door_options.h"
#include "door/session/drop_file_reader.h"
#include "door/session/local_login.h"
#include "door/session/serial_control.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "platform/clock.h"
#include "platform/console/screen_model.h"
#include "platform/dos_file.h"
#include "platform/folder_names.h"
#include "platform/signal_events.h"
#include "platform/whole_number.h"

namespace fenq {

namespace {

constexpr const char* kExampleLines[] = {
    "Example: DOOR DOORCONF.CFG        (for local or remote use)",
    "         DOOR DOORCONF.CFG LOCAL  (for local mode use)",
};

// Start-up messages go to the local screen only: no line is open yet.
void LocalMessage(DoorSession& s, const std::string& text, int colour) {
  LocalColor(s, colour, 0);
  LocalPrint(s, text, 1);
}

[[noreturn]] void StopWithExamples(DoorSession& s, const std::string& text) {
  LocalMessage(s, text, 12);
  for (const char* line : kExampleLines) LocalMessage(s, line, 14);
  EndProgram(s);
}

// Four short lines; anything far larger is no door configuration file.
constexpr std::size_t kLargestDoorConfiguration = 64 * 1024;

void ReadDoorConfiguration(DoorSession& s, const std::string& shownName, const std::string& pathAsTyped) {
  std::string bytes;
  std::string why;
  if (!ReadWholeFile(ResolveCaseInsensitive(pathAsTyped), bytes, &why, kLargestDoorConfiguration)) {
    // Looked for again only now that it could not be read: a start that
    // finds it asks about the name once.
    if (FileExists(pathAsTyped) == 0) {
      LocalMessage(s, "Configuration file ( " + shownName + " ) not found!", 12);
      EndProgram(s);
    }
    // A FIFO or a device would hold the door in open() or in reading for
    // ever: only a regular file is read, and of a bounded size.
    std::string problem = why == kNotARegularFile ? "is not a regular file!"
                          : why == kFileTooLarge  ? "is too large!"
                                                  : "could not be read!";
    LocalMessage(s, "Configuration file ( " + shownName + " ) " + problem, 12);
    EndProgram(s);
  }
  const std::vector<std::string_view> lines = SplitLines(bytes).lines;
  if (lines.size() < 4) {
    LocalMessage(s, "Configuration file ( " + shownName + " ) has fewer than four lines!", 12);
    EndProgram(s);
  }
  s.setup.dropFilePath = lines[0];
  s.setup.boardName = lines[1];
  s.setup.sysopFirstName = lines[2];
  s.setup.sysopLastName = lines[3];
}

}  // namespace

float FileExists(std::string_view name) {
  if (name.empty()) return 0;
  if (FindCaseInsensitive(std::string(name))) return -1;
  struct stat st {};
  if (lstat(std::string(name).c_str(), &st) == 0) return -1;
  // Only "no such entry" counts as missing (a missing folder too); any
  // other failure, such as a folder that may not be read, counts as found.
  return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
}

std::string CutRange(std::string_view text, float from, float to) {
  double f = RoundHalfEven(from), t = RoundHalfEven(to);
  double length = static_cast<double>(text.size());
  std::string out;
  if (f > 1) out.append(text.substr(0, static_cast<std::size_t>(std::min(f - 1, length))));
  if (t < length) out.append(text.substr(t <= 0 ? 0 : static_cast<std::size_t>(t)));
  return out;
}

void DefineLocalWindow(DoorSession& s, int window, int top, int left, int bottom, int right) {
  if (s.devices.screen) s.devices.screen->DefineWindow(window, top, left, bottom, right);
}

void PrepareDoorSession(DoorSession& s) {
  bool tall = s.setup.statusMode != 0;
  DefineLocalWindow(s, 1, 1, 1, tall ? 22 : 23, 80);
  DefineLocalWindow(s, 2, tall ? 23 : 24, 1, 25, 80);
  s.term.currentWindow = 1;
  if (s.devices.screen) s.devices.screen->SelectWindow(1);

  s.setup.bbsInterface = "PCB14";

  std::string tail = NormalizeCommandTail(s.setup.commandTail);
  CommandWords words = SplitCommandTail(tail);
  if (words.firstWord.empty()) StopWithExamples(s, "No configuration file given!");
  if (words.firstWord == "LOCAL") StopWithExamples(s, "Must still include a configuration file for local mode use!");

  // The name is compared in capitals, but looked for as the sysop typed it
  // (a Linux folder keeps its case); the file name itself may be in any case.
  std::size_t lead = s.setup.commandTail.find_first_not_of(' ');
  std::string typedName = s.setup.commandTail.substr(lead, words.firstWord.size());
  ReadDoorConfiguration(s, words.firstWord, typedName);

  s.setup.bbsInterface = InterfaceFromDropFile(s.setup.dropFilePath);

  DoorOptions options = ParseDoorOptions(words.optionText);
  s.setup.irqOption = options.irqOption;
  s.setup.addrOption = options.addrOption;
  if (options.ps2) SerialUsePs2Ports(s);
  s.setup.lockedSpeed = options.lockedSpeed;
  if (!options.interfaceWord.empty()) s.setup.bbsInterface = options.interfaceWord;
  s.setup.stdioLine = options.stdio;
  s.setup.telnetLine = options.telnet;
  s.setup.noTelnetLine = options.noTelnet;
  s.setup.utf8Line = options.utf8;
  s.setup.shellAllowed = options.shell;
  s.setup.askName = options.askName;

  // No DOS file-sharing layer to ask here: the NETWORK word alone turns the
  // network mode on.
  s.setup.networkMode = options.network ? 1 : 0;

  s.term.inputColor = 11;
  s.term.inactivitySeconds = 300;
  s.term.allowedChars.clear();
  for (int c = 1; c <= 255; ++c) s.term.allowedChars.push_back(static_cast<char>(c));
  s.term.singleKeyLength = -1;
  s.caller.logonTime = s.devices.clock->TimeHHMM();
}

void StartDoor(DoorSession& s) {
  // The start looks its files up by name in any case, and for what killed
  // writers left: each folder is read once for all of those looks.
  FolderNamesAtStart folderNames;
  PrepareDoorSession(s);
  // The host wants the node back (SIGTERM) or has hung up (SIGHUP) before
  // the drop file was read: nothing is read, no port is opened, and so
  // nothing is written back. From here on the signal is a lost carrier.
  if (s.devices.signals && s.devices.signals->Pending()) {
    int sig = s.devices.signals->LastSignal();
    LocalMessage(s,
                 std::string("Stopped by the BBS (") + (sig == SIGHUP ? "SIGHUP" : "SIGTERM") +
                     ") before the drop file was read.",
                 12);
    EndProgram(s);
  }
  if (std::optional<DropLayout> layout = LayoutOfInterface(s.setup.bbsInterface))
    ReadDropFile(s, *layout, s.setup.irqOption, s.setup.addrOption);
  else if (s.setup.bbsInterface == "LOCAL")
    LocalLogin(s);
  s.time.minutesAdjust = 0;
  LogStart(s);
}

}  // namespace fenq
