#pragma once
// The one record of a running door. main() owns it and hands it by reference
// to every operation of the door and the game; it is never a global.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/screen_model.h"
#include "platform/file_identity.h"
#include "platform/fixed_text.h"

namespace fenq {

class Clock;
class Random;
class Keyboard;
class ConsoleRenderer;
class SerialDriver;
class SignalEvents;
class RemoteLine;
class LineStack;

// The devices a door talks to. Tests hand in fakes; main() the real ones.
// renderer may be null (headless); serial is null until a line is opened.
struct DoorDevices {
  Clock* clock = nullptr;
  Random* random = nullptr;
  ScreenModel* screen = nullptr;
  Keyboard* keyboard = nullptr;
  ConsoleRenderer* renderer = nullptr;
  SerialDriver* serial = nullptr;
  // The caller's line: the top of the line stack (door/line/remote_line.h),
  // or a test's fake. Null until a line is open.
  RemoteLine* line = nullptr;
  // Where start-up builds the line stack once the port is open (it then
  // sets line); null when a test hands in a line of its own.
  LineStack* lines = nullptr;
  // SIGHUP and SIGTERM as events; when one has come, the door ends the
  // session as a lost carrier does (door/line/carrier.h). May be null.
  SignalEvents* signals = nullptr;
};

struct DoorSession {
  DoorDevices devices;

  // Command line the program was started with (the DOS command tail).
  std::string commandTail;

  // Door configuration and mode.
  std::string dropFilePath;
  std::string boardName;
  std::string sysopFirstName;
  std::string sysopLastName;
  std::string sysopName;
  std::string bbsInterface;
  float networkMode = 0;
  float statusMode = 0;
  std::string doorName;
  std::string doorVersion;
  std::int16_t videoSegment = 0;
  std::int16_t currentWindow = 0;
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

  // Serial line.
  std::int32_t baudRate = 0;
  std::int32_t connectSpeed = 0;
  std::int32_t lockedSpeed = 0;
  std::string comName;
  float comPort = 0;
  float dataBits = 0;
  std::string irqOption;
  std::string addrOption;
  // DOOR32.SYS's line: comm type 0 local, 1 serial, 2 telnet; the handle is
  // a descriptor the door inherited from its host (-1 when none was given).
  // With STDIO both are only what the host wrote: the line is standard I/O.
  int commType = 0;
  int commHandle = -1;

  // Caller and time.
  std::string userName;
  std::string firstName;
  std::string lastName;
  // The drop file's own name once a name typed with ASKNAME has taken its
  // place for the session: the write-back keeps it, since the file is the
  // host's record of who is on the node, not a caller's choice.
  std::optional<std::string> dropFileUserName;
  float graphicsMode = 0;
  float userRecord = 0;
  float userIsSysop = 0;
  float nodeNumber = 0;
  float pageBell = 0;
  float callerAlarm = 0;
  float sysopNext = 0;
  float exitToDos = 0;
  float screenDisplay = 0;
  float printerOn = 0;
  float dropMinutesLeft = 0;
  float endMinute = 0;
  float minutesLeft = 0;
  std::string entryTime;
  float minutesAdjust = 0;
  // Session clock of MinutesLeft: the calendar day that endMinute counts
  // from, fixed at the first check once entryTime is set, so that the count
  // carries on past midnight. endMinuteWrap is 1440 when endMinute was given
  // as a time of day after midnight (smaller than the minute of entry).
  bool sessionDaySet = false;
  std::int64_t sessionDay = 0;
  float endMinuteWrap = 0;

  // Caller details kept for the macros and the drop-file write-back.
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

  // The drop file as the reader found it, kept for the write-back at the end
  // (door/dropfiles/drop_file_writer.h). The writers rebuild the file from these bytes, so the
  // parts the door does not interpret (the bytes after a PCBOARD.SYS record,
  // CALLINFO.BBS lines past the ones it rewrites) go back unchanged.
  bool dropFileLoaded = false;   // a reader has filled the fields below
  std::string dropFileResolved;  // the file opened: its name in the case found on disk
  std::string dropFileBytes;     // every byte of the file as read (again at the close)
  std::string dropFileLineEnd;   // text layouts: "\r\n", "\n" or "\r", as the file used
  // The file read, a host's link followed once at the start, and its device
  // and inode then: the write-back goes to this file alone, never to a link
  // or another file put in its place during the session.
  std::string dropFileTarget;
  FileIdentity dropFileIdentity;
  // The door's own folder, where a rewrite of the drop file in place keeps
  // its redo record (door/dropfiles/drop_file_redo.h); "" for none, as in
  // tests that do not rewrite in place.
  std::string doorFolder;

  // Terminal I/O state.
  float inputColor = 0;
  float textColor = 0;
  float textBackground = 0;
  float inactivitySeconds = 0;
  std::string allowedChars;
  float singleKeyLength = 0;
  float promptAnswered = 0;
  float centerColumn = 0;
  float lastWarning = 0;
  float carrierLost = 0;
  // The caller's line is gone (a carrier loss, a hang-up or SIGTERM), not
  // just ended by a sysop key: the closing then runs locally without pauses,
  // so the drop file is back before the host stops waiting for the node.
  bool lineLost = false;
  // The host's SIGHUP or SIGTERM that ended the line (the log names it), 0
  // when the line itself closed or died.
  int lineLostSignal = 0;
  std::string timeCheckMarker;
  // The waits for a key count inactivity from here (WholeSecondsCount): the
  // last key either side gave, or the first such wait. -1 until then.
  double keyIdleSince = -1;
  // The screen model's generation the console last showed: the console is
  // drawn at a wait only when the model has changed since.
  std::uint64_t localShownGeneration = ~std::uint64_t{0};
  // What the status rows were last drawn from, and the cells drawn
  // (door/terminal/status_line.cpp).
  std::string statusLineInputs;
  std::vector<Cell> statusLineCells;
  std::string inputText;
  std::string commandWord;
  std::string commandArgument;
  std::string commandResult;

  // The sysop's log (door/session/door_log.h; "" for none, as in tests that
  // do not look at it), and why the session ended, for its last line (""
  // until an event that ends the session says).
  std::string logFile;
  std::string endReason;

  // Closing text (CloseDoor).
  std::string closingLine1;
  std::string closingLine2;
  float closingColor1 = 0;
  float closingColor2 = 0;
};

}  // namespace fenq
