#pragma once
// The caller as the drop file (or the local login) gave them: the names, the
// host's toggles, the minutes granted and the details kept for the macros
// and for the write-back at the end.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/fixed_text.h"

namespace fenq {

struct CallerRecord {
  std::string userName;
  std::string firstName;  // the name split at its first blank
  std::string lastName;
  // The drop file's own name once a name typed with ASKNAME has taken its
  // place for the session: the write-back keeps it, since the file is the
  // host's record of who is on the node, not a caller's choice.
  std::optional<std::string> dropFileUserName;
  float graphicsMode = 0;
  float userRecord = 0;
  float userIsSysop = 0;
  float nodeNumber = 0;
  // The host's toggles, -1 on and 0 off; the sysop's keys switch them, the
  // write-back puts them back.
  float pageBell = 0;
  float callerAlarm = 0;
  float sysopNext = 0;
  float exitToDos = 0;
  float screenDisplay = 0;
  float printerOn = 0;
  float dropMinutesLeft = 0;  // the minutes the drop file grants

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
