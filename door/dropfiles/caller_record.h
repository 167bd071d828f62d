#pragma once
// The caller as the drop file (or the local login) gave them: the names, the
// host's toggles, the minutes granted and the details kept for the macros
// and for the write-back at the end.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/fixed_text.h"

namespace fenq {

// What the caller's terminal shows, as the drop file says. Ansi moves the
// cursor too; Avatar and a number the door does not know get the colours
// alone (DORINFOn.DEF hosts write 2 for Avatar).
enum class Graphics { Plain, Ansi, Avatar, Unknown };

// A host's toggle as PCBOARD.SYS keeps it: a number, -1 on and 0 off, any
// other number kept as the host wrote it and written back so (the sysop's
// keys switch only -1 and 0). Float: the record's two-character field goes
// back in the BASIC number form.
using HostToggle = float;

struct CallerRecord {
  std::string userName;
  std::string firstName;  // the name split at its first blank
  std::string lastName;
  // The drop file's own name once a name typed with ASKNAME has taken its
  // place for the session: the write-back keeps it, since the file is the
  // host's record of who is on the node, not a caller's choice.
  std::optional<std::string> dropFileUserName;
  Graphics graphicsMode = Graphics::Plain;
  // Float: DOOR.SYS and CALLINFO.BBS give it as a number and get it back in
  // the BASIC number form, fraction and all.
  float userRecord = 0;
  bool userIsSysop = false;
  // Float: DOOR.SYS gives it as a number and gets it back in the BASIC
  // number form; @NODE@ and the status line show it so.
  float nodeNumber = 0;
  // The host's toggles; the sysop's keys switch them, the write-back puts
  // them back.
  HostToggle pageBell = 0;
  HostToggle callerAlarm = 0;
  HostToggle screenDisplay = 0;
  HostToggle printerOn = 0;
  // PCBOARD.SYS's sysop flag: "N" (the sysop next) or "X" (exit to DOS).
  bool sysopNext = false;
  bool exitToDos = false;
  // Float: a grant may be fractional (DOOR.SYS line 19), and what is left
  // of it is written back in the BASIC number form.
  float dropMinutesLeft = 0;

  FixedText<24> city;
  FixedText<12> password;
  FixedText<13> dataPhone;
  FixedText<13> homePhone;
  FixedText<20> lastDateOn;
  FixedText<5> lastTimeOn;
  FixedText<1> expertMode;
  FixedText<5> protocol;
  std::int32_t securityLevel = 0;
  std::int16_t timesOn = 0;
  std::int16_t pageLength = 0;
  std::int16_t uploads = 0;
  std::int16_t downloads = 0;
  double bytesLeft = 0;
  double uploadBytes = 0;
  double downloadBytes = 0;
  double byteLimit = 0;
  FixedText<20> expirationDate;
  FixedText<10> expireText;
  FixedText<50> conferences;
  std::int16_t conferenceNumber = 0;
  std::int32_t memorizedMessage = 0;
  FixedText<5> logonTime;
  std::int16_t callInfoLine9 = 0;
  std::int16_t callInfoLine13 = 0;
  std::int16_t callInfoLine24 = 0;
  double callInfoLine14 = 0;
  FixedText<10> callInfoLine21;
};

}  // namespace fenq
