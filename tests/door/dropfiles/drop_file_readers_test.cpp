// Each layout's fixtures read into a record of the caller, checked field by
// field, and the record taken into the session as start-up takes it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <limits>

#include "door/dropfiles/drop_file_door_sys.h"
#include "door/dropfiles/drop_file_lines.h"
#include "door/dropfiles/drop_file_parse.h"
#include "door/record/session_end.h"
#include "door/session/close_door.h"
#include "door/session/drop_file_reader.h"
#include "door/session/drop_file_writer.h"
#include "door/terminal/output.h"
#include "door/terminal/time_limit.h"
#include "tests/door/drop_file_fixture.h"
#include "tests/support/fakes/fake_clock.h"

namespace fenq::test {
namespace {

// One row of a reader table. The patches go into the fixture before it is parsed, so one file
// serves many rows, and the check sees the parsed record before a session has taken it.
struct ReaderCase {
  const char* intent;
  const char* fixture;
  DropLayout layout;
  const char* bbsInterface;
  Patches patches;
  std::function<void(const DropFileRecord&)> check;
};

// Gives text exactly the width of a fixed field: longer text is cut, shorter text is filled with
// blanks. Pad("Z", 5) is Z and four blanks, the form in which the record's text fields are
// compared.
std::string Pad(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// Gives the four bytes of a float in the machine's own order, for patching a binary file. memcpy
// copies the bit pattern, so a NaN arrives as the NaN it is.
std::string F32(float v) {
  char b[4];
  std::memcpy(b, &v, 4);
  return std::string(b, 4);
}

// Reads every row twice: once through the parser into a record, which the row's own check
// examines, and once through Load into a session, where the name, the bytes and the times are
// compared again.
class ReaderTable : public DropFileTest {
 protected:
  // An ASSERT in this helper only leaves the helper, so a row that cannot be parsed does not stop
  // the rows after it in the table.
  void Run(const ReaderCase& c) {
    SCOPED_TRACE(c.intent);
    std::string bytes = Patched(FixtureBytes(c.fixture), c.layout, c.patches);
    ParsedDropFile parsed = ParseDropFile(c.layout, bytes, {c.bbsInterface, "10:00", "Jane Doe"});
    ASSERT_TRUE(parsed.record) << parsed.missing;
    const DropFileRecord& r = *parsed.record;
    EXPECT_TRUE(r.file.loaded);
    EXPECT_EQ(r.file.bytes, bytes);
    c.check(r);
    // Start-up copies the record in and starts the session on it.
    FreshSession();
    // FreshSession has put a default session in place of the one the constructor filled, so the
    // sysop's names must be set again. Without them the check for Jane Doe further down would have
    // nothing to match.
    s.setup.sysopFirstName = "Jane";
    s.setup.sysopLastName = "Doe";
    // Load finds the interface name in the session, where the parser above got it as an argument;
    // the PCB121 and PCB122 rows take their port from it.
    s.setup.bbsInterface = c.bbsInterface;
    ASSERT_EQ(Load(c.layout, bytes), "");
    EXPECT_EQ(s.caller.userName, r.caller.userName);
    EXPECT_EQ(s.dropFile.bytes, bytes);
    EXPECT_EQ(s.term.textColor, 7);
    EXPECT_EQ(s.setup.sysopName, "Jane Doe");
    EXPECT_EQ(s.time.entryTime, "10:00");
    // The clock stands at 10:00, which is minute 600, so a caller with 45 minutes ends at minute
    // 645. The sum also holds for a grant of -1, which gives 599.
    EXPECT_EQ(s.time.endMinute, 600 + s.caller.dropMinutesLeft);
    if (s.caller.dropMinutesLeft >= 0) {
      EXPECT_EQ(s.time.minutesLeft, s.caller.dropMinutesLeft);
    }
  }
};

// Patches for this layout are byte offsets from 0 and overwrite as many bytes as they are long, so
// a replacement must fill its field or the fixture's old bytes show through behind it.
const ReaderCase kPcb14Cases[] = {
    {"a remote caller: every field of the record",
     "pcboard14_remote.sys",
     DropLayout::PcbBinary14,
     "PCB14",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.caller.screenDisplay, -1);
       EXPECT_EQ(r.caller.printerOn, 0);
       EXPECT_EQ(r.caller.pageBell, -1);
       EXPECT_EQ(r.caller.callerAlarm, 0);
       EXPECT_EQ(r.caller.sysopNext, true);
       EXPECT_EQ(r.caller.exitToDos, false);
       EXPECT_EQ(r.caller.graphicsMode, Graphics::Ansi);
       EXPECT_EQ(r.line.dataBits, 8);
       EXPECT_EQ(r.line.baudRate, 38400);  // the DTE speed
       EXPECT_EQ(r.line.connectSpeed, 14400);
       EXPECT_EQ(r.caller.userRecord, 1234);
       EXPECT_EQ(r.caller.password.str(), "OPENSESAME  ");
       EXPECT_EQ(r.caller.byteLimit, 500);
       EXPECT_EQ(r.caller.conferenceNumber, 3);
       EXPECT_EQ(r.caller.userName, "JOHN SMITH");
       EXPECT_EQ(r.caller.firstName, "JOHN");
       EXPECT_EQ(r.caller.lastName, "SMITH");
       EXPECT_EQ(r.caller.dropMinutesLeft, 60);
       EXPECT_EQ(r.caller.nodeNumber, 7);
       // 70000 does not fit in 16 bits, so this passes only if more than two bytes of the number
       // are read.
       EXPECT_EQ(r.caller.memorizedMessage, 70000);
       EXPECT_EQ(r.line.comName, "COM2:");
       EXPECT_EQ(r.line.comPort, 2);
       EXPECT_EQ(r.caller.userIsSysop, false);
     }},
    {"Local in the connect speed: a local session",
     "pcboard14_local.sys",
     DropLayout::PcbBinary14,
     "PCB14",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.state, LineState::Local);
       EXPECT_EQ(r.line.connectSpeed, 0);
     }},
    {"a telnet host's text in the connect speed reads as 0; the DTE speed counts",
     "pcboard14_telnet_144.sys",
     DropLayout::PcbBinary14,
     "PCB14",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.baudRate, 57600);
       EXPECT_EQ(r.line.connectSpeed, 0);
       // The layout asks for 128 bytes; the 16 extra ones of this file are accepted and stay in
       // the kept copy.
       EXPECT_EQ(r.file.bytes.size(), 144u);
     }},
    {"a DTE speed of 0 takes the connect speed",
     "pcboard14_remote.sys",
     DropLayout::PcbBinary14,
     "PCB14",
     {{13, "    0"}, {18, "2400 "}},
     [](const DropFileRecord& r) {
       // The DTE speed sits at offset 13 and the connect speed at 18, five bytes each. The first
       // now reads 0, so the 2400 of the second serves for both.
       EXPECT_EQ(r.line.baudRate, 2400);
       EXPECT_EQ(r.line.connectSpeed, 2400);
     }},
    {"a blank port digit is a local session",
     "pcboard14_remote.sys",
     DropLayout::PcbBinary14,
     "PCB14",
     {{125, " "}},
     [](const DropFileRecord& r) {
       // The digit is placed between COM and the colon as it stands, so a blank one leaves a gap
       // in the name and the port number comes out as 0.
       EXPECT_EQ(r.line.comName, "COM :");
       EXPECT_EQ(r.line.state, LineState::Local);
       EXPECT_EQ(r.line.comPort, 0);
     }},
    {"port digit 0 is a local session",
     "pcboard14_remote.sys",
     DropLayout::PcbBinary14,
     "PCB14",
     {{125, "0"}},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.comName, "COM0:");
       EXPECT_EQ(r.line.state, LineState::Local);
     }},
    {"7 in the graphics byte: plain text, 7 data bits",
     "pcboard14_remote.sys",
     DropLayout::PcbBinary14,
     "PCB14",
     {{11, "7"}},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.caller.graphicsMode, Graphics::Plain);
       EXPECT_EQ(r.line.dataBits, 7);
     }},
    {"a one-word name is the first name alone",
     "pcboard14_remote.sys",
     DropLayout::PcbBinary14,
     "PCB14",
     {{84, Pad("GANDALF", 25)}},
     [](const DropFileRecord& r) {
       // Padding to 25 clears the whole name field. The seven letters alone would leave the last
       // three of JOHN SMITH behind and give GANDALFITH.
       EXPECT_EQ(r.caller.firstName, "GANDALF");
       // This layout leaves the last name empty, while the DOOR.SYS rows expect a single word in
       // both names.
       EXPECT_EQ(r.caller.lastName, "");
     }},
    {"first name Sysop is the sysop",
     "pcboard14_remote.sys",
     DropLayout::PcbBinary14,
     "PCB14",
     {{84, Pad("Sysop Smith", 25)}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.userIsSysop, true); }},
    {"the configured sysop's full name is the sysop",
     "pcboard14_remote.sys",
     DropLayout::PcbBinary14,
     "PCB14",
     {{84, Pad("Jane Doe", 25)}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.userIsSysop, true); }},
    {"the sysop's name in other letters is not",
     "pcboard14_remote.sys",
     DropLayout::PcbBinary14,
     "PCB14",
     {{84, Pad("JANE DOE", 25)}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.userIsSysop, false); }},
    {"X in the sysop flag: back to DOS",
     "pcboard14_remote.sys",
     DropLayout::PcbBinary14,
     "PCB14",
     {{8, "X"}},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.caller.exitToDos, true);
       EXPECT_EQ(r.caller.sysopNext, false);
     }},
    {"bytes of all ones give their plain values",
     "pcboard14_remote.sys",
     DropLayout::PcbBinary14,
     "PCB14",
     {{23, "\xff\xff"}, {109, "\xff\xff"}, {111, "\xff"}, {65, "\xff"}, {121, "\xff\xff\xff\xff"}},
     [](const DropFileRecord& r) {
       // The two-byte and four-byte numbers are signed, so all ones give -1, while the single
       // bytes for node and conference are unsigned and give 255.
       EXPECT_EQ(r.caller.userRecord, -1);
       EXPECT_EQ(r.caller.dropMinutesLeft, -1);
       EXPECT_EQ(r.caller.nodeNumber, 255);
       EXPECT_EQ(r.caller.conferenceNumber, 255);
       EXPECT_EQ(r.caller.memorizedMessage, -1);
     }},
};

// The interface name supplies the port here: the same fixture gives COM1: for PCB121 and COM2: for
// PCB122. Time left is a four-byte float of seconds at offset 76. 1799.9 seconds divided by 60 is
// 29.998 and gives 29 minutes, NaN gives 0, and FLT_MAX is held at 1000000.
const ReaderCase kPcb12Cases[] = {
    {"a remote caller on PCB121: every field of the record",
     "pcboard12_remote.sys",
     DropLayout::PcbBinary12,
     "PCB121",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.caller.screenDisplay, 0);
       EXPECT_EQ(r.caller.printerOn, 0);
       EXPECT_EQ(r.caller.pageBell, -1);
       EXPECT_EQ(r.caller.callerAlarm, -1);
       EXPECT_EQ(r.caller.exitToDos, true);
       EXPECT_EQ(r.caller.sysopNext, false);
       EXPECT_EQ(r.line.baudRate, 2400);
       EXPECT_EQ(r.line.connectSpeed, 2400);
       EXPECT_EQ(r.caller.userName, "MARY JONES");
       EXPECT_EQ(r.caller.firstName, "MARY");
       EXPECT_EQ(r.caller.lastName, "JONES");
       EXPECT_EQ(r.caller.graphicsMode, Graphics::Ansi);  // "Y " at offset 56
       EXPECT_EQ(r.caller.userRecord, 77);
       EXPECT_EQ(r.caller.dropMinutesLeft, 30);
       EXPECT_EQ(r.line.comName, "COM1:");
       EXPECT_EQ(r.line.comPort, 1);
       EXPECT_EQ(r.caller.nodeNumber, 0);
       EXPECT_EQ(r.line.dataBits, 8);
     }},
    {"PCB122 is port 2",
     "pcboard12_remote.sys",
     DropLayout::PcbBinary12,
     "PCB122",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.comName, "COM2:");
       EXPECT_EQ(r.line.comPort, 2);
     }},
    {"Loca in the speed: a local session, no ANSI",
     "pcboard12_local.sys",
     DropLayout::PcbBinary12,
     "PCB121",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.state, LineState::Local);
       EXPECT_EQ(r.line.connectSpeed, 0);
       EXPECT_EQ(r.caller.graphicsMode, Graphics::Plain);
     }},
    {"seconds left round down to whole minutes",
     "pcboard12_remote.sys",
     DropLayout::PcbBinary12,
     "PCB121",
     {{76, F32(1799.9f)}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 29); }},
    {"seconds that are not a number give no minutes",
     "pcboard12_remote.sys",
     DropLayout::PcbBinary12,
     "PCB121",
     {{76, F32(std::numeric_limits<float>::quiet_NaN())}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 0); }},
    {"absurd seconds are held",
     "pcboard12_remote.sys",
     DropLayout::PcbBinary12,
     "PCB121",
     {{76, F32(FLT_MAX)}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 1000000); }},
};

// Patches for text layouts name whole lines counted from 1: 2 is the connect speed, 3 the data
// bits, 5 the port lock, 10 the name, 11 the city and 19 the minutes left. Replacing a line leaves
// its line end alone, so the files keep their mix of ends.
const ReaderCase kDoorSysCases[] = {
    {"a remote caller: every line",
     "doorsys_remote.sys",
     DropLayout::DoorSys,
     "DOORSYS",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.comPort, 2);
       EXPECT_EQ(r.line.baudRate, 2400);
       EXPECT_EQ(r.line.connectSpeed, 2400);
       EXPECT_EQ(r.line.dataBits, 8);
       EXPECT_EQ(r.caller.nodeNumber, 3);
       EXPECT_EQ(r.caller.screenDisplay, -1);
       EXPECT_EQ(r.caller.printerOn, 0);
       EXPECT_EQ(r.caller.pageBell, -1);
       EXPECT_EQ(r.caller.callerAlarm, 0);
       EXPECT_EQ(r.caller.userName, "JOHN SMITH");
       EXPECT_EQ(r.caller.firstName, "JOHN");
       EXPECT_EQ(r.caller.lastName, "SMITH");
       EXPECT_EQ(r.caller.city.str(), Pad("SPRINGFIELD, IL", 24));  // a whole line: the comma stays
       EXPECT_EQ(r.caller.homePhone.str(), Pad("217-555-0101", 13));
       EXPECT_EQ(r.caller.dataPhone.str(), Pad("217-555-0102", 13));
       EXPECT_EQ(r.caller.password.str(), Pad("SECRET", 12));
       EXPECT_EQ(r.caller.securityLevel, 110);
       EXPECT_EQ(r.caller.timesOn, 57);
       EXPECT_EQ(r.caller.lastDateOn.str(), Pad("03-14-1994", 20));
       EXPECT_EQ(r.caller.dropMinutesLeft, 45);
       EXPECT_EQ(r.caller.graphicsMode, Graphics::Ansi);
       EXPECT_EQ(r.caller.pageLength, 24);
       EXPECT_EQ(r.caller.expertMode.str(), "N");
       EXPECT_EQ(r.caller.conferences.str(), Pad("ABC", 50));
       EXPECT_EQ(r.caller.conferenceNumber, 2);
       EXPECT_EQ(r.caller.expireText.str(), Pad("12-31-1999", 10));
       EXPECT_EQ(r.caller.userRecord, 42);
       EXPECT_EQ(r.caller.protocol.str(), Pad("Z", 5));
       EXPECT_EQ(r.caller.uploads, 5);
       EXPECT_EQ(r.caller.downloads, 11);
       EXPECT_EQ(r.caller.downloadBytes, 128.5);
       EXPECT_EQ(r.caller.byteLimit, 2048);
       EXPECT_EQ(r.caller.userIsSysop, false);
       EXPECT_EQ(r.file.lineEnd, "\r\n");
     }},
    {"52 lines, LF only, COM1 without colon, locked port, 7 data bits, surname-comma-first, NUL protocol",
     "doorsys_52_lf.sys",
     DropLayout::DoorSys,
     "DOORSYS",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.comPort, 1);
       // A locked port holds the line at 19200 while the caller's connection stays at 2400, so the
       // two speeds must be kept apart.
       EXPECT_EQ(r.line.baudRate, 19200);
       EXPECT_EQ(r.line.connectSpeed, 2400);
       EXPECT_EQ(r.line.dataBits, 7);
       EXPECT_EQ(r.caller.graphicsMode, Graphics::Plain);
       // The name is written without quotes, so the comma ends it and the given name is dropped.
       // What is left has no blank to split at and goes into both names.
       EXPECT_EQ(r.caller.userName, "SMITH");
       EXPECT_EQ(r.caller.firstName, "SMITH");
       EXPECT_EQ(r.caller.lastName, "SMITH");
       EXPECT_EQ(r.caller.city.str(), Pad("SPRINGFIELD, IL", 24));  // the next line is still the city
       // The string is built with its length because its first character is the NUL from the file;
       // four blanks fill the field to five.
       EXPECT_EQ(r.caller.protocol.str(), std::string("\0    ", 5));
       EXPECT_EQ(r.caller.uploads, 5);  // and the lines after the NUL keep their places
       EXPECT_EQ(r.caller.byteLimit, 2048);
       EXPECT_EQ(r.file.lineEnd, "\n");
     }},
    {"COM0: and speed 0, line ends mixed, one-word name",
     "doorsys_local_mixed.sys",
     DropLayout::DoorSys,
     "DOORSYS",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.state, LineState::Local);
       EXPECT_EQ(r.line.comPort, 0);
       EXPECT_EQ(r.line.connectSpeed, 0);
       EXPECT_EQ(r.caller.firstName, "Gandalf");
       EXPECT_EQ(r.caller.lastName, "Gandalf");
       EXPECT_EQ(r.caller.byteLimit, 2048);
     }},
    {"COM2:, 2400 and Y in line 5: port 2 at 19200",
     "doorsys_remote.sys",
     DropLayout::DoorSys,
     "DOORSYS",
     {{5, "Y"}},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.comPort, 2);
       EXPECT_EQ(r.line.baudRate, 19200);
       EXPECT_EQ(r.line.connectSpeed, 2400);
     }},
    {"a lock on a local session stays local",
     "doorsys_local_mixed.sys",
     DropLayout::DoorSys,
     "DOORSYS",
     {{5, "Y"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.line.state, LineState::Local); }},
    {"first name Sysop is the sysop",
     "doorsys_remote.sys",
     DropLayout::DoorSys,
     "DOORSYS",
     {{10, "Sysop Jones"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.userIsSysop, true); }},
    {"a quoted name keeps its comma",
     "doorsys_remote.sys",
     DropLayout::DoorSys,
     "DOORSYS",
     {{10, "\"SMITH, JOHN\""}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.userName, "SMITH, JOHN"); }},
    {"numbers out of range are held",
     "doorsys_remote.sys",
     DropLayout::DoorSys,
     "DOORSYS",
     {{2, "99999999999"}, {3, "1e39"}, {15, "-99999999999"}, {16, "40000"}, {19, "1e40"}, {30, "1e400"}, {26, "1e39"}},
     [](const DropFileRecord& r) {
       // Each number stops at the limit of its own field: 99999999999 at the largest 32-bit value,
       // 40000 times on at 32767, 1e400 at DBL_MAX and a user record of 1e39 at FLT_MAX. Minutes
       // have a lower cap of 1000000, so Run expects an end minute of 1000600 for this row.
       EXPECT_EQ(r.line.connectSpeed, std::numeric_limits<std::int32_t>::max());
       // Data bits are not held at a limit: 1e39 is no setting a line can have, so it counts as 8.
       EXPECT_EQ(r.line.dataBits, 8);
       EXPECT_EQ(r.caller.securityLevel, std::numeric_limits<std::int32_t>::min());
       EXPECT_EQ(r.caller.timesOn, 32767);
       EXPECT_EQ(r.caller.dropMinutesLeft, 1000000);
       EXPECT_EQ(r.caller.downloadBytes, DBL_MAX);
       EXPECT_EQ(r.caller.userRecord, FLT_MAX);
     }},
    {"a huge line is cut to its field",
     "doorsys_remote.sys",
     DropLayout::DoorSys,
     "DOORSYS",
     {{11, std::string(100000, 'C')}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.city.str(), std::string(24, 'C')); }},
};

const ReaderCase kCallInfoCases[] = {
    {"a remote caller: every line",
     "callinfo_remote.bbs",
     DropLayout::CallInfo,
     "WILDCAT",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.caller.userName, "JOHN SMITH");
       EXPECT_EQ(r.caller.firstName, "JOHN");
       EXPECT_EQ(r.caller.lastName, "SMITH");
       EXPECT_EQ(r.line.baudRate, 2400);  // speed code 0
       EXPECT_EQ(r.line.connectSpeed, 2400);
       EXPECT_EQ(r.caller.city.str(), Pad("SPRINGFIELD, IL", 24));
       EXPECT_EQ(r.caller.securityLevel, 50);
       EXPECT_EQ(r.caller.dropMinutesLeft, 60);
       EXPECT_EQ(r.caller.graphicsMode, Graphics::Ansi);
       EXPECT_EQ(r.caller.password.str(), Pad("SECRET", 12));
       EXPECT_EQ(r.caller.userRecord, 1234);
       EXPECT_EQ(r.caller.callInfoLine9, 3);
       // The logon time is the file's own. Run still expects an entry time of 10:00 for the same
       // row, because that one comes from the clock, so the two must not be mixed up.
       EXPECT_EQ(r.caller.logonTime.str(), "14:05");
       EXPECT_EQ(r.caller.conferences.str(), Pad("ABC", 50));
       EXPECT_EQ(r.caller.callInfoLine13, 4);
       EXPECT_EQ(r.caller.callInfoLine14, 12345.5);
       EXPECT_EQ(r.caller.byteLimit, 1024);
       EXPECT_EQ(r.caller.downloadBytes, 256.25);
       EXPECT_EQ(r.caller.homePhone.str(), Pad("217-555-0101", 13));
       EXPECT_EQ(r.caller.lastDateOn.str(), Pad("03-14-1994", 20));
       EXPECT_EQ(r.caller.expertMode.str(), "N");
       EXPECT_EQ(r.caller.protocol.str(), Pad("Z", 5));
       EXPECT_EQ(r.caller.callInfoLine21.str(), Pad("12-31-1999", 10));
       EXPECT_EQ(r.caller.timesOn, 57);
       EXPECT_EQ(r.caller.pageLength, 24);
       EXPECT_EQ(r.caller.callInfoLine24, 9);
       EXPECT_EQ(r.caller.uploads, 5);
       EXPECT_EQ(r.caller.downloads, 11);
       EXPECT_EQ(r.line.dataBits, 8);
       EXPECT_EQ(r.line.comPort, 2);
       // The file has none of these.
       EXPECT_EQ(r.caller.pageBell, 0);
       EXPECT_EQ(r.caller.callerAlarm, 0);
       EXPECT_EQ(r.caller.nodeNumber, 1);
     }},
    {"LOCAL in line 28 whatever the code; a one-word Sysop; 7 data bits; LF only",
     "callinfo_local_lf.bbs",
     DropLayout::CallInfo,
     "WILDCAT",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.state, LineState::Local);
       EXPECT_EQ(r.line.comPort, 0);
       EXPECT_EQ(r.line.connectSpeed, 0);
       EXPECT_EQ(r.caller.firstName, "Sysop");
       EXPECT_EQ(r.caller.lastName, "Sysop");
       EXPECT_EQ(r.caller.userIsSysop, true);
       EXPECT_EQ(r.line.dataBits, 7);
       EXPECT_EQ(r.caller.graphicsMode, Graphics::Plain);
       EXPECT_EQ(r.caller.expertMode.str(), "Y");
     }},
    {"speed code 1",
     "callinfo_remote.bbs",
     DropLayout::CallInfo,
     "WILDCAT",
     {{2, "1"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.line.baudRate, 300); }},
    {"speed code 2",
     "callinfo_remote.bbs",
     DropLayout::CallInfo,
     "WILDCAT",
     {{2, "2"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.line.baudRate, 1200); }},
    {"speed code 3",
     "callinfo_remote.bbs",
     DropLayout::CallInfo,
     "WILDCAT",
     {{2, "3"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.line.baudRate, 9600); }},
    {"speed code 4",
     "callinfo_remote.bbs",
     DropLayout::CallInfo,
     "WILDCAT",
     {{2, "4"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.line.baudRate, 19200); }},
    {"speed code 5",
     "callinfo_remote.bbs",
     DropLayout::CallInfo,
     "WILDCAT",
     {{2, "5"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.line.baudRate, 38400); }},
    {"an unknown speed code leaves no speed",
     "callinfo_remote.bbs",
     DropLayout::CallInfo,
     "WILDCAT",
     {{2, "9"}},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.baudRate, 0);
       EXPECT_EQ(r.line.connectSpeed, 0);
     }},
    {"a port written with its colon",
     "callinfo_remote.bbs",
     DropLayout::CallInfo,
     "WILDCAT",
     {{29, "COM3:"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.line.comPort, 3); }},
};

const ReaderCase kDorInfoCases[] = {
    {"19200 BAUD,E,7,1: every line",
     "dorinfo1_remote.def",
     DropLayout::DorInfo,
     "RBBS",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.comPort, 1);
       EXPECT_EQ(r.line.baudRate, 19200);
       EXPECT_EQ(r.line.connectSpeed, 19200);
       EXPECT_EQ(r.line.dataBits, 7);
       EXPECT_EQ(r.caller.firstName, "JOHN");
       EXPECT_EQ(r.caller.lastName, "SMITH");
       // The file has the names on separate lines, so the full name is put together with one
       // blank; the sysop row with Jane and Doe has the same two parts.
       EXPECT_EQ(r.caller.userName, "JOHN SMITH");
       EXPECT_EQ(r.caller.city.str(), Pad("SPRINGFIELD, IL", 24));
       EXPECT_EQ(r.caller.graphicsMode, Graphics::Avatar);  // taken as given
       EXPECT_EQ(r.caller.securityLevel, 100);
       EXPECT_EQ(r.caller.dropMinutesLeft, 45);
       EXPECT_EQ(r.caller.nodeNumber, 1);
       EXPECT_EQ(r.caller.pageBell, 0);
     }},
    {"a bare speed: 8 data bits",
     "dorinfo1_bare_speed.def",
     DropLayout::DorInfo,
     "RBBS",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.baudRate, 38400);
       EXPECT_EQ(r.line.dataBits, 8);
       EXPECT_EQ(r.file.lineEnd, "\n");
     }},
    {"2400 BAUD,N,8,1",
     "dorinfo1_remote.def",
     DropLayout::DorInfo,
     "RBBS",
     {{5, "2400 BAUD,N,8,1"}},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.baudRate, 2400);
       EXPECT_EQ(r.line.dataBits, 8);
     }},
    {"settings cut short: 8 data bits",
     "dorinfo1_remote.def",
     DropLayout::DorInfo,
     "RBBS",
     {{5, "9600 BAUD"}},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.baudRate, 9600);
       EXPECT_EQ(r.line.dataBits, 8);
     }},
    {"speed 0 is a local session",
     "dorinfo1_local.def",
     DropLayout::DorInfo,
     "RBBS",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.state, LineState::Local);
       EXPECT_EQ(r.line.comPort, 0);
       EXPECT_EQ(r.line.connectSpeed, 0);
     }},
    {"first name Sysop is the sysop",
     "dorinfo1_remote.def",
     DropLayout::DorInfo,
     "RBBS",
     {{7, "Sysop"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.userIsSysop, true); }},
    {"the configured sysop's name is the sysop",
     "dorinfo1_remote.def",
     DropLayout::DorInfo,
     "RBBS",
     {{7, "Jane"}, {8, "Doe"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.userIsSysop, true); }},
};

const ReaderCase kDoor32Cases[] = {
    {"a socket handed over, LF only: every line",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.commType, 2);
       EXPECT_EQ(r.line.commHandle, 5);
       EXPECT_EQ(r.line.baudRate, 38400);
       EXPECT_EQ(r.line.connectSpeed, 38400);
       EXPECT_EQ(r.line.comPort, 1);  // the driver's number for the handed-over line
       EXPECT_EQ(r.caller.userRecord, 42);
       EXPECT_EQ(r.caller.userName, "Zorro");  // the alias, not the real name
       EXPECT_EQ(r.caller.firstName, "Zorro");
       EXPECT_EQ(r.caller.lastName, "Zorro");
       EXPECT_EQ(r.caller.securityLevel, 110);
       EXPECT_EQ(r.caller.dropMinutesLeft, 45);
       EXPECT_EQ(r.caller.graphicsMode, Graphics::Ansi);
       EXPECT_EQ(r.caller.nodeNumber, 3);
       EXPECT_EQ(r.line.dataBits, 8);
       EXPECT_EQ(r.caller.pageBell, 0);
       EXPECT_EQ(r.caller.callerAlarm, 0);
       EXPECT_EQ(r.caller.userIsSysop, false);
       EXPECT_EQ(r.file.lineEnd, "\n");
     }},
    {"comm type 0, CR LF, no alias: a local caller under the real name",
     "door32_local.sys",
     DropLayout::Door32,
     "DOOR32",
     {},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.commType, 0);
       EXPECT_EQ(r.line.commHandle, -1);
       EXPECT_EQ(r.line.state, LineState::Local);
       EXPECT_EQ(r.line.comPort, 0);
       EXPECT_EQ(r.line.connectSpeed, 0);
       EXPECT_EQ(r.caller.userName, "Jane Doe");
       EXPECT_EQ(r.caller.firstName, "Jane");
       EXPECT_EQ(r.caller.lastName, "Doe");
       EXPECT_EQ(r.caller.userIsSysop, true);  // the configured sysop's name
       EXPECT_EQ(r.caller.securityLevel, 255);
       EXPECT_EQ(r.caller.dropMinutesLeft, 60);
       EXPECT_EQ(r.caller.graphicsMode, Graphics::Plain);
       EXPECT_EQ(r.caller.nodeNumber, 1);
       EXPECT_EQ(r.file.lineEnd, "\r\n");
     }},
    {"comm type 1: a serial line on its handle",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {{1, "1"}, {2, "7"}, {3, "19200"}},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.commType, 1);
       EXPECT_EQ(r.line.commHandle, 7);
       EXPECT_EQ(r.line.baudRate, 19200);
     }},
    {"a socket with speed 0 shows 38400",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {{3, "0"}},
     [](const DropFileRecord& r) {
       // The file's 0 is kept as the connect speed, while the line speed needs a number to show
       // and takes 38400.
       EXPECT_EQ(r.line.baudRate, 38400);
       EXPECT_EQ(r.line.connectSpeed, 0);
     }},
    {"a speed no modem had is kept",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {{3, "33600"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.line.baudRate, 33600); }},
    {"a placeholder past a day gives a day at most",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {{9, "3600"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 1440); }},
    {"WWIV's own file: 120 seconds on line 9 are 2 minutes",
     "door32_wwiv.sys",
     DropLayout::Door32,
     "DOOR32",
     {},
     [](const DropFileRecord& r) {
       // 120 seconds are 2 minutes. The rows below patch the same line: 179 also gives 2, 59 gives
       // 0, 999999 is held at 1440 and -120 at 0, so the division drops any part of a minute and
       // the limits apply as they do to minutes.
       EXPECT_EQ(r.caller.dropMinutesLeft, 2);
       EXPECT_EQ(r.caller.userName, "JANEC");
       EXPECT_EQ(r.line.state, LineState::Local) << "comm type 0: STDIO makes it the line";
       EXPECT_EQ(r.file.lineEnd, "\n");
     }},
    {"WWIV: seconds rounded down to whole minutes",
     "door32_wwiv.sys",
     DropLayout::Door32,
     "DOOR32",
     {{9, "179"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 2); }},
    {"WWIV: less than a minute is time up",
     "door32_wwiv.sys",
     DropLayout::Door32,
     "DOOR32",
     {{9, "59"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 0); }},
    {"WWIV: a day's seconds and more give a day",
     "door32_wwiv.sys",
     DropLayout::Door32,
     "DOOR32",
     {{9, "999999"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 1440); }},
    {"WWIV: below 0 is none",
     "door32_wwiv.sys",
     DropLayout::Door32,
     "DOOR32",
     {{9, "-120"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 0); }},
    {"WWIV named in any case, blanks around, no version",
     "door32_wwiv.sys",
     DropLayout::Door32,
     "DOOR32",
     {{4, "  wwiv  "}, {9, "600"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 10); }},
    {"another host's 120 stays 120 minutes",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {{9, "120"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 120); }},
    {"a host whose name only starts with WWIV writes minutes",
     "door32_wwiv.sys",
     DropLayout::Door32,
     "DOOR32",
     {{4, "WWIVnet gateway 2"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 120); }},
    {"negative minutes: none left",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {{9, "-5"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 0); }},
    {"minutes past every range: a day",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {{9, "1e400"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 1440); }},
    {"minutes with a fraction",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {{9, " 90.5 "}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.dropMinutesLeft, 90.5); }},
    {"an alias padded with blanks, with a comma in it",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {{7, "  Bob, the Great  "}},
     [](const DropFileRecord& r) {
       // Blanks at both ends go but the comma stays, since the alias is the whole line; in
       // DOOR.SYS an unquoted comma would end the name.
       EXPECT_EQ(r.caller.userName, "Bob, the Great");
       EXPECT_EQ(r.caller.firstName, "Bob,");
       EXPECT_EQ(r.caller.lastName, "the Great");
     }},
    {"an alias of blanks: the real name, trimmed",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {{7, "   "}, {6, " John Smith "}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.userName, "John Smith"); }},
    {"numbers out of range are held",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {{11, "1e39"}, {5, "-1e39"}, {8, "99999999999"}, {2, "99999999999"}},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.caller.nodeNumber, FLT_MAX);
       EXPECT_EQ(r.caller.userRecord, -FLT_MAX);
       EXPECT_EQ(r.caller.securityLevel, std::numeric_limits<std::int32_t>::max());
       EXPECT_EQ(r.line.commHandle, std::numeric_limits<std::int32_t>::max());
     }},
    {"text in the number lines reads as its leading number",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {{1, "two"}, {2, " 12abc"}, {11, "node 4"}},
     [](const DropFileRecord& r) {
       EXPECT_EQ(r.line.commType, 0);  // no digits: a local caller
       EXPECT_EQ(r.line.state, LineState::Local);
       // Leading blanks are skipped and reading stops at the first letter, so 12abc gives 12. In
       // node 4 a letter comes first, so the 4 is not reached and the result is 0.
       EXPECT_EQ(r.line.commHandle, 12);
       EXPECT_EQ(r.caller.nodeNumber, 0);
     }},
    {"an alias Sysop is the sysop",
     "door32_socket.sys",
     DropLayout::Door32,
     "DOOR32",
     {{7, "Sysop"}},
     [](const DropFileRecord& r) { EXPECT_EQ(r.caller.userIsSysop, true); }},
};

TEST_F(ReaderTable, PcBoard14) {
  for (const auto& c : kPcb14Cases) Run(c);
}
TEST_F(ReaderTable, PcBoard12) {
  for (const auto& c : kPcb12Cases) Run(c);
}
TEST_F(ReaderTable, DoorSys) {
  for (const auto& c : kDoorSysCases) Run(c);
}
TEST_F(ReaderTable, CallInfo) {
  for (const auto& c : kCallInfoCases) Run(c);
}
TEST_F(ReaderTable, DorInfo) {
  for (const auto& c : kDorInfoCases) Run(c);
}

TEST_F(ReaderTable, Door32) {
  for (const auto& c : kDoor32Cases) Run(c);
}

TEST_F(DropFileTest, Door32EmulationGivesPlainTextOrAnsi) {
  // ASCII plain; ANSI, Avatar, RIP and max graphics all show ANSI; an
  // emulation the door does not know gets plain text.
  constexpr Graphics kPlain = Graphics::Plain, kAnsi = Graphics::Ansi;
  const std::pair<const char*, Graphics> cases[] = {{"0", kPlain}, {"1", kAnsi},  {"2", kAnsi},   {"3", kAnsi},
                                                    {"4", kAnsi},  {"5", kPlain}, {"-1", kPlain}, {"", kPlain}};
  for (const auto& [emulation, graphics] : cases) {
    DoorSession fresh;
    // Assigning a new session also replaces the device pointers, so the clock has to be set again
    // before Load can take the entry time.
    s = fresh;
    s.devices.clock = &clock;
    ASSERT_EQ(
        Load(DropLayout::Door32, Patched(FixtureBytes("door32_socket.sys"), DropLayout::Door32, {{10, emulation}})),
        "");
    EXPECT_EQ(s.caller.graphicsMode, graphics) << "emulation '" << emulation << "'";
  }
}

// Runs eleven good lines through three line ends and three tails, nine files in all, and expects
// the same caller each time. A reader that counted the LF of CR LF as a line of its own, or took
// the tail for data, would shift or change the fields.
TEST_F(DropFileTest, Door32ReadsTheSameWhateverItsLineEnds) {
  const char* lines[] = {"2", "5", "38400", "Host 1.0", "42", "John Smith", "Zorro", "110", "45", "1", "3"};
  for (std::string end : {"\n", "\r\n", "\r"}) {
    std::string bytes;
    for (const char* line : lines) bytes += std::string(line) + end;
    // The tails are nothing, a Ctrl-Z that ends the text, and a twelfth line past the end of the
    // layout, which is ignored. All three are spelled as std::string because a braced list in a
    // range-for needs a single element type.
    for (const std::string& tail : {std::string(), std::string("\x1a"), "extra line" + end}) {
      // PrintToString writes control characters as escapes; a raw CR or Ctrl-Z in the trace would
      // hide which file failed.
      SCOPED_TRACE(testing::PrintToString(end + tail));
      DoorSession fresh;
      s = fresh;
      s.devices.clock = &clock;
      ASSERT_EQ(Load(DropLayout::Door32, bytes + tail), "");
      EXPECT_EQ(s.line.commHandle, 5);
      EXPECT_EQ(s.caller.userName, "Zorro");
      EXPECT_EQ(s.caller.nodeNumber, 3);
      EXPECT_EQ(s.dropFile.lineEnd, end);
    }
  }
  // The last line without its line end still counts.
  std::string noEnd = "2\n5\n38400\nHost\n42\nJohn\nZorro\n110\n45\n1\n3";
  // An empty result means all eleven lines were counted. With the last one dropped, Load would
  // return the refusal "11 lines expected, 10 found".
  ASSERT_EQ(Load(DropLayout::Door32, noEnd), "");
  EXPECT_EQ(s.caller.nodeNumber, 3);
}

struct ShortCase {
  const char* fixture;
  DropLayout layout;
  const char* missing;
};

// LoadDropFile is called on its own here, so no session start runs and a default session without
// devices is enough.
TEST_F(DropFileTest, AFileShorterThanItsLayoutIsRefusedWhole) {
  const ShortCase cases[] = {
      {"pcboard14_short.sys", DropLayout::PcbBinary14, "128 bytes expected, 100 found"},
      {"pcboard14_short.sys", DropLayout::PcbBinary12, "128 bytes expected, 100 found"},
      {"doorsys_short.sys", DropLayout::DoorSys, "31 lines expected, 12 found"},
      {"callinfo_short.bbs", DropLayout::CallInfo, "29 lines expected, 28 found"},
      {"dorinfo1_short.def", DropLayout::DorInfo, "12 lines expected, 11 found"},
      {"door32_short.sys", DropLayout::Door32, "11 lines expected, 10 found"},
  };
  for (const auto& c : cases) {
    // A new session for each file lets the checks below compare with default values; a reader that
    // filled fields before it noticed the end would leave some of them changed.
    DoorSession fresh;
    EXPECT_EQ(LoadDropFile(fresh, c.layout, FixtureBytes(c.fixture)), c.missing) << c.fixture;
    EXPECT_FALSE(fresh.dropFile.loaded);
    EXPECT_EQ(fresh.caller.userName, "");
    EXPECT_EQ(fresh.line.baudRate, 0);
  }
  DoorSession empty;
  // An empty file has no lines at all, not one empty line, so the count is 0.
  EXPECT_EQ(LoadDropFile(empty, DropLayout::DoorSys, ""), "31 lines expected, 0 found");
}

TEST_F(DropFileTest, ASessionPastMidnightKeepsItsWholeGrant) {
  // 23:50 is minute 23 * 60 + 50 = 1430; the 30 seconds do not enter into the end minute. With 45
  // minutes granted the session ends at 1475, which lies 35 minutes into the next day.
  clock.SetTimeOfDay(23, 50, 30);
  ASSERT_EQ(Load(DropLayout::DoorSys, FixtureBytes("doorsys_remote.sys")), "");
  EXPECT_EQ(s.time.endMinute, 1430 + 45);  // not reduced below 1440
  EXPECT_EQ(s.time.entryTime, "23:50");
  EXPECT_EQ(s.time.minutesLeft, 45);
}

// A host that grants 0 minutes or less gives no time at all: the first check
// ends the session, and the write-back says what is left, not about a day.
TEST_F(DropFileTest, AGrantOfZeroOrLessIsTimeUpAtOnce) {
  struct {
    const char* grant;
    const char* writtenBack;  // line 19 in its sign-position form
  } cases[] = {{"-5", "-5 "}, {"0", " 0 "}};
  for (const auto& [grant, writtenBack] : cases) {
    SCOPED_TRACE(grant);
    FreshSession();
    // A colour of -1 leaves the closing text out, and with it the three seconds it takes.
    s.closing.color1 = -1;
    // The screen outlives each pass. Without clearing it, the message of the first grant would
    // satisfy the search in the second.
    screen.ClearAll();
    // The fixture is a local caller, so the print needs no serial line, and FreshSession sets none
    // up.
    const std::string bytes = Patched(FixtureBytes("doorsys_local_mixed.sys"), DropLayout::DoorSys, {{19, grant}});
    ASSERT_EQ(Load(DropLayout::DoorSys, bytes), "");
    // A negative grant is reported as it is, -5 and not 0, and the write-back below uses the same
    // value.
    EXPECT_EQ(MinutesLeft(s), std::stof(grant));
    // The print checks the time and leaves by throwing EndRequest, so reaching the line after it
    // means that the session went on without time.
    try {
      DoorPrint(s, "Fenquarrow Trivia", {.colour = kLightGrey, .lineFeeds = 1});
      ADD_FAILURE() << "the print went on";
    } catch (const EndRequest& end) {
      EXPECT_EQ(end.reason, EndReason::TimeUp);
      CloseSession(s, end);
    }
    EXPECT_NE(ScreenText().find("Sorry, but your time is up!"), std::string::npos) << ScreenText();
    EXPECT_EQ(KeptLine(SplitLines(FormatDoorSys(DropFileOf(s), MinutesLeft(s))), 19), writtenBack);
  }
}

// A clock moves on between two readings. The end minute and the entry time
// come from one, so a start just at midnight cannot count a day too many.
class SteppingClock final : public Clock {
 public:
  // The base clock is held by reference and moved by this one, so it must outlive it and both show
  // the same time.
  explicit SteppingClock(FakeClock& base) : base_(base) {}
  LocalTime Now() const override {
    // Each reading first moves the base clock on by 1000 microseconds, so two calls in a row give
    // different times. The function can still be const because the reference itself does not
    // change.
    base_.AdvanceMicros(1000);
    return base_.Now();
  }
  double MonotonicSeconds() const override { return base_.MonotonicSeconds(); }
  void WaitForFds(const int* fds, int count, int timeoutMs) override { base_.WaitForFds(fds, count, timeoutMs); }

 private:
  FakeClock& base_;
};

TEST_F(DropFileTest, AStartAtTheTurnOfMidnightKeepsItsGrant) {
  // The three starts place midnight at a different reading each time, as every reading adds 1000.
  // From 999000 the first reading is already 00:00, from 998000 the second, and from 997000 the
  // third.
  for (int micros : {997000, 998000, 999000}) {
    SCOPED_TRACE(micros);
    DoorSession fresh;
    s = fresh;
    clock.Set(LocalTime{2024, 3, 9, 23, 59, 59, micros});
    SteppingClock stepping(clock);
    s.devices.clock = &stepping;
    s.devices.screen = &screen;
    ASSERT_EQ(Load(DropLayout::DoorSys, FixtureBytes("doorsys_remote.sys")), "");
    // If the start is read at 23:59, the end minute is 1439 + 45 = 1484, and a check after
    // midnight leaves 44. If it is read at 00:00, the end is 45 and all 45 remain. An end minute
    // from before midnight paired with an entry time from after it could leave a whole day more.
    float left = MinutesLeft(s);
    EXPECT_TRUE(left == 45 || left == 44)
        << left << " (end minute " << s.time.endMinute << ", entry " << s.time.entryTime << ")";
  }
}

}  // namespace
}  // namespace fenq::test
