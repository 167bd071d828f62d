/*
 * Swaps a "@NAME@" token for the text to print in its place. ExpandMacro finds the token in a
 * table, and Expand reads the value from the session or the clock at that moment. Four macros
 * instead act on the terminal while they are expanded and give back an empty text. Two of those
 * show a prompt through DoorPrint, so PrintCoded is entered again inside the call that met the
 * token; the prompts hold colour codes only, which ends the nesting there.
 */
#include "door/terminal/macros.h"

#include <array>

#include "door/basic/basic_number.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"
#include "door/terminal/time_limit.h"
#include "platform/clock.h"
#include "platform/text/printable_text.h"
#include "platform/whole_number.h"

namespace fenq {

namespace {

// A new enumerator needs a case in Expand and a row in kMacros, with the array's size raised to
// match. A size above the number of rows would leave rows with an empty token, which stand for
// BytesLeft, the enumerator of value 0.
enum class Macro {
  BytesLeft,
  ByteLimit,
  City,
  DataPhone,
  DlBytes,
  DlFiles,
  ExpDate,
  First,
  FirstU,
  HomePhone,
  KbLeft,
  LastDateOn,
  LastTimeOn,
  MinLeft,
  NumTimesOn,
  Security,
  TimeLeft,
  UpBytes,
  UpFiles,
  User,
  BoardName,
  Node,
  SysDate,
  SysTime,
  Beep,
  Cls,
  More,
  Wait,
};

struct MacroToken {
  std::string_view token;
  Macro macro;
};

// Tokens are matched exactly: upper case, both "@" included.
constexpr std::array<MacroToken, 28> kMacros{{
    {"@BYTESLEFT@", Macro::BytesLeft},
    {"@BYTELIMIT@", Macro::ByteLimit},
    {"@CITY@", Macro::City},
    {"@DATAPHONE@", Macro::DataPhone},
    {"@DLBYTES@", Macro::DlBytes},
    {"@DLFILES@", Macro::DlFiles},
    {"@EXPDATE@", Macro::ExpDate},
    {"@FIRST@", Macro::First},
    {"@FIRSTU@", Macro::FirstU},
    {"@HOMEPHONE@", Macro::HomePhone},
    {"@KBLEFT@", Macro::KbLeft},
    {"@LASTDATEON@", Macro::LastDateOn},
    {"@LASTTIMEON@", Macro::LastTimeOn},
    {"@MINLEFT@", Macro::MinLeft},
    {"@NUMTIMESON@", Macro::NumTimesOn},
    {"@SECURITY@", Macro::Security},
    {"@TIMELEFT@", Macro::TimeLeft},
    {"@UPBYTES@", Macro::UpBytes},
    {"@UPFILES@", Macro::UpFiles},
    {"@USER@", Macro::User},
    {"@BOARDNAME@", Macro::BoardName},
    {"@NODE@", Macro::Node},
    {"@SYSDATE@", Macro::SysDate},
    {"@SYSTIME@", Macro::SysTime},
    {"@BEEP@", Macro::Beep},
    {"@CLS@", Macro::Cls},
    {"@MORE@", Macro::More},
    {"@WAIT@", Macro::Wait},
}};

// DoorCommand takes its input from the session and leaves its answer there. It matches the first
// four letters of the word, and PRES sets no result, so what comes back is then the answer of an
// earlier command.
std::string RunCommand(DoorSession& s, std::string_view word, std::string_view argument = {}) {
  s.term.commandWord = word;
  s.term.commandArgument = argument;
  DoorCommand(s);
  return s.term.commandResult;
}

// The texts the macros take from the drop file (and the board's name, from
// the door configuration file) are the host's, and may hold anything: each
// control byte in them shows as "?", so none reaches a caller's terminal as
// a control. The session keeps them as read, for the write-back.
std::string Expand(DoorSession& s, Macro macro) {
  switch (macro) {
    case Macro::BytesLeft: return FormatNumber(s.caller.bytesLeft);
    case Macro::ByteLimit: return FormatNumber(s.caller.byteLimit);
    case Macro::City: return PrintableText(s.caller.city.str());
    case Macro::DataPhone: return PrintableText(s.caller.dataPhone.str());
    case Macro::DlBytes: return FormatNumber(s.caller.downloadBytes);
    case Macro::DlFiles: return FormatNumber(s.caller.downloads);
    case Macro::ExpDate: return PrintableText(s.caller.expirationDate.str());
    // "TEST" shows as "Test" here, while FirstU keeps the stored case.
    case Macro::First: return PrintableText(RunCommand(s, "NAME", s.caller.firstName));
    case Macro::FirstU: return PrintableText(s.caller.firstName);
    case Macro::HomePhone: return PrintableText(s.caller.homePhone.str());
    // Whole kilobytes: 2560 bytes left show as 2.
    case Macro::KbLeft: return FormatNumber(RoundDown(s.caller.bytesLeft / 1024));
    case Macro::LastDateOn: return PrintableText(s.caller.lastDateOn.str());
    case Macro::LastTimeOn: return PrintableText(s.caller.lastTimeOn.str());
    case Macro::MinLeft:
    // Counted anew from the clock, not taken from s.time.minutesLeft; on the day of entry,
    // endMinute 630 at 10:00 (minute 600) gives 30.
    case Macro::TimeLeft: return FormatNumber(MinutesLeft(s));
    case Macro::NumTimesOn: return FormatNumber(s.caller.timesOn);
    case Macro::Security: return FormatNumber(s.caller.securityLevel);
    case Macro::UpBytes: return FormatNumber(s.caller.uploadBytes);
    case Macro::UpFiles: return FormatNumber(s.caller.uploads);
    case Macro::User: return PrintableText(s.caller.userName);
    case Macro::BoardName: return PrintableText(s.setup.boardName);
    case Macro::Node: return FormatNumber(s.caller.nodeNumber);
    case Macro::SysDate: return s.devices.clock ? s.devices.clock->DateMMDDYYYY() : std::string();
    case Macro::SysTime: return s.devices.clock ? s.devices.clock->TimeHHMM() : std::string();
    case Macro::Beep: Beep(s); return "";
    case Macro::Cls: ClearScreen(s); return "";
    // The key (Y, N or C) stays in commandResult for later code; returning it would print it in
    // the text.
    case Macro::More: RunCommand(s, "MORE"); return "";
    // The result is dropped, as it could be an old "N" from a More prompt.
    case Macro::Wait: RunCommand(s, "PRES"); return "";
  }
  return "";
}

}  // namespace

std::string ExpandMacro(DoorSession& s, std::string_view token) {
  // The whole token is compared, so "@FIRST@" cannot match "@FIRSTU@", and the order of the rows
  // does not matter.
  for (const MacroToken& entry : kMacros)
    if (entry.token == token) return Expand(s, entry.macro);
  return "";
}

}  // namespace fenq
