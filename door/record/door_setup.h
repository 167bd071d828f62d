#pragma once
// What the door was started with: its command line, the door configuration
// file's four lines, the options, and the names the game gives it.
#include <cstdint>
#include <string>

namespace fenq {

struct DoorSetup {
  // Command line the program was started with (the DOS command tail).
  std::string commandTail;
  // The door configuration file's lines.
  std::string dropFilePath;
  std::string boardName;
  std::string sysopFirstName;
  std::string sysopLastName;
  std::string sysopName;
  // The drop-file layout in use: "PCB14", "PCB121", "PCB122", "DOORSYS",
  // "WILDCAT", "RBBS", "DOOR32" or "LOCAL".
  std::string bbsInterface;
  bool networkMode = false;  // NETWORK: shown on the status line
  // The status rows: 23-25 (the main window 1-22) when set, else 24-25.
  bool statusMode = false;
  std::string doorName;
  std::string doorVersion;
  bool stdioLine = false;  // STDIO option: the line is standard input/output
  // What the line carries (door/line/line_stages.h): the TELNET, NOTELNET
  // and UTF8 options.
  bool telnetLine = false;
  bool noTelnetLine = false;
  bool utf8Line = false;
  // The SHELL option: F5 may start the sysop's shell (door/sysop/dos_shell.h).
  bool shellAllowed = false;
  // The ASKNAME option: the caller on the line types the name to play under
  // before the title screen (door/session/ask_name.h).
  bool askName = false;
  std::int32_t lockedSpeed = 0;  // LOCKED:n, 0 when not given
  std::string irqOption;
  std::string addrOption;
  // The sysop's log (door/session/door_log.h; "" for none, as in tests that
  // do not look at it).
  std::string logFile;
  // The door's own folder, where a rewrite of the drop file in place keeps
  // its redo record (door/session/drop_file_redo.h); "" for none, as in
  // tests that do not rewrite in place.
  std::string doorFolder;
};

}  // namespace fenq
