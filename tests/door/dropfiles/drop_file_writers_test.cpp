// Each writer's bytes against the file the host must get back.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "door/dropfiles/drop_file_door_sys.h"
#include "door/dropfiles/drop_file_lines.h"
#include "door/session/ask_name.h"
#include "door/session/drop_file_writer.h"
#include "tests/door/drop_file_fixture.h"
#include "tests/support/fakes/fake_line.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

// Each row is one session: RunSession loads the fixture by its layout, sets bbsInterface as the
// setup word, applies the changes and writes the file back. Layout and word are separate inputs,
// so a row must pair them correctly unless the mismatch is the point, as in LocalWritesNothing.
struct WriterCase {
  const char* intent;
  const char* fixture;
  DropLayout layout;
  const char* bbsInterface;
  // Whole minutes, since RunSession cuts it to an int. Below zero the write comes after the
  // session's end.
  float minutesLeftAtEnd;
  std::function<void(DoorSession&)> during;  // what the session changed
  const char* expected;
};

class WriterTable : public DropFileTest {
 protected:
  // Reads the fixture as the door would, lets the session run, ends it with
  // the given minutes left and returns the file the host finds.
  std::string RunSession(const WriterCase& c) {
    // One test runs many cases on the same s, so a new session replaces it each time. That
    // overwrites the device pointers too, so clock and screen are attached again.
    DoorSession fresh;
    s = fresh;
    s.devices.clock = &clock;
    s.devices.screen = &screen;
    s.term.currentWindow = 1;
    s.setup.bbsInterface = c.bbsInterface;
    clock.SetTimeOfDay(10, 0, 0);
    std::string original = FixtureBytes(c.fixture);
    dir.Write(c.fixture, original);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // a string.
    EXPECT_EQ(Load(c.layout, original), "");
    s.dropFile.resolved = (dir / c.fixture).string();
    c.during(s);
    // The session ends at 11:00; the clock moves on to leave the minutes asked.
    s.time.endMinute = 660;
    // With 35 minutes left this is 625, so 10:25; with -4 it is 664, so 11:04. The result must
    // stay within one day, 0 to 1439.
    int now = 660 - static_cast<int>(c.minutesLeftAtEnd);
    clock.SetTimeOfDay(now / 60, now % 60, 0);
    WriteBackDropFile(s);
    return dir.Read(c.fixture);
  }
  TempDir dir;
};

// With ASKNAME the caller types "bob" on the line: BOB plays, and the drop
// file is the host's, so it goes back with its own name.
void NameTypedOnTheLine(DoorSession& s) {
  FakeLine line;
  line.incoming = "bob\r";
  s.devices.line = &line;
  s.setup.askName = true;
  AskCallerName(s);
  // The fake line is a local, so the session must let go of its address before this function
  // returns.
  s.devices.line = nullptr;
  EXPECT_EQ(s.caller.userName, "BOB");
}

// The two rows with a typed name share the expected file of the row without one, so their other
// changes and their minutes must stay equal to that row's.
const WriterCase kCases[] = {
    {"DOOR.SYS: integer forms, seconds and minutes left, a flag the sysop switched", "doorsys_remote.sys",
     DropLayout::DoorSys, "DOORSYS", 35, [](DoorSession& s) { s.caller.pageBell = 0; }, "doorsys_remote.expected"},
    {"DOOR.SYS: 52 lines become 31, LF only stays LF only, 7E", "doorsys_52_lf.sys", DropLayout::DoorSys, "DOORSYS", 45,
     [](DoorSession&) {}, "doorsys_52_lf.expected"},
    {"CALLINFO.BBS after a carrier loss: LOCAL in line 28, all 45 lines kept", "callinfo_remote.bbs",
     DropLayout::CallInfo, "WILDCAT", 20, [](DoorSession& s) { s.line.state = LineState::Lost; },
     "callinfo_remote.expected"},
    {"DOOR.SYS: the name the caller typed stays out of it", "doorsys_remote.sys", DropLayout::DoorSys, "DOORSYS", 35,
     [](DoorSession& s) {
       s.caller.pageBell = 0;
       NameTypedOnTheLine(s);
     },
     "doorsys_remote.expected"},
    {"CALLINFO.BBS: the name the caller typed stays out of it", "callinfo_remote.bbs", DropLayout::CallInfo, "WILDCAT",
     20,
     [](DoorSession& s) {
       NameTypedOnTheLine(s);
       s.line.state = LineState::Lost;
     },
     "callinfo_remote.expected"},
    {"DORINFO1.DEF: exactly 12 lines", "dorinfo1_remote.def", DropLayout::DorInfo, "RBBS", 30, [](DoorSession&) {},
     "dorinfo1_remote.expected"},
    {"PCBOARD.SYS 14.x of 144 bytes: -3 credit minutes, flags, X wins, extension untouched", "pcboard14_telnet_144.sys",
     DropLayout::PcbBinary14, "PCB14", 50,
     [](DoorSession& s) {
       s.caller.pageBell = 0;
       s.caller.exitToDos = true;
       s.caller.sysopNext = true;
       s.time.minutesAdjust = -3;
       // Above 65535, so a value cut to 16 bits would show as 4465.
       s.caller.memorizedMessage = 70001;
     },
     "pcboard14_telnet_144.expected"},
    {"PCBOARD.SYS 11.8/12.x: 10 minutes left and 5 credited is 900 seconds", "pcboard12_remote.sys",
     DropLayout::PcbBinary12, "PCB121", 10,
     [](DoorSession& s) {
       s.caller.screenDisplay = -1;
       s.caller.exitToDos = false;
       s.caller.sysopNext = true;
       // The clock stands at 10:50. This layout takes the credit into the time itself: (10 + 5) *
       // 60 = 900 seconds.
       s.time.minutesAdjust = 5;
     },
     "pcboard12_remote.expected"},
};

TEST_F(WriterTable, WritesTheExpectedBytes) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.intent);
    EXPECT_EQ(RunSession(c), FixtureBytes(c.expected));
  }
}

// Copied with memcpy because string data has no promised alignment for a float. The argument must
// hold at least 80 bytes.
float SecondsAt76(std::string_view b) {
  float v;
  std::memcpy(&v, b.data() + 76, 4);
  return v;
}

// The write comes at 11:04. The -4 minutes are raised to 0 first and the credit of 2 then gives
// 120 seconds; adding first would give -2 and lose the credit.
TEST_F(WriterTable, PcBoard12TimeStopsAtZeroBeforeTheCredit) {
  WriterCase c{"time past",
               "pcboard12_remote.sys",
               DropLayout::PcbBinary12,
               "PCB121",
               -4,
               [](DoorSession& session) { session.time.minutesAdjust = 2; },
               ""};
  EXPECT_EQ(SecondsAt76(RunSession(c)), 120.0f);
  // s outlives RunSession, so the session's own minutes can be checked after the write; they do
  // not include the credit.
  EXPECT_EQ(s.time.minutesLeft, 0);
}

// A host that grants less than nothing (-300, -5: the door says the time is
// up at once) gets back the time the caller has: 0 minutes, 0 seconds.
TEST_F(WriterTable, ATimeBelowZeroIsWrittenBackAsZero) {
  struct {
    const char* fixture;
    DropLayout layout;
    const char* bbsInterface;
    std::vector<std::size_t> timeLines;  // of the written file, from 1
  } layouts[] = {
      {"doorsys_remote.sys", DropLayout::DoorSys, "DOORSYS", {18, 19}},
      {"callinfo_remote.bbs", DropLayout::CallInfo, "WILDCAT", {5}},
      {"dorinfo1_remote.def", DropLayout::DorInfo, "RBBS", {12}},
  };
  for (float minutes : {-300.0f, -5.0f}) {
    for (const auto& l : layouts) {
      SCOPED_TRACE(std::string(l.fixture) + " with " + std::to_string(minutes) + " minutes");
      WriterCase c{"", l.fixture, l.layout, l.bbsInterface, minutes, [](DoorSession&) {}, ""};
      const std::string bytes = RunSession(c);
      TextLines written = SplitLines(bytes);
      for (std::size_t line : l.timeLines) EXPECT_EQ(KeptLine(written, line), " 0 ") << "line " << line;
    }
    WriterCase pcb{"", "pcboard12_remote.sys", DropLayout::PcbBinary12, "PCB121", minutes, [](DoorSession&) {}, ""};
    EXPECT_EQ(SecondsAt76(RunSession(pcb)), 0.0f);
  }
}

// 40000 does not fit a signed 16-bit field and would read back as -25536 if simply cut. It is held
// at 32767, stored low byte first as FF 7F.
TEST_F(WriterTable, PcBoard14CreditIsHeldInItsField) {
  WriterCase c{"credit",
               "pcboard14_remote.sys",
               DropLayout::PcbBinary14,
               "PCB14",
               10,
               [](DoorSession& session) { session.time.minutesAdjust = 40000; },
               ""};
  std::string b = RunSession(c);
  EXPECT_EQ(static_cast<unsigned char>(b[78]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(b[79]), 0x7F);
}

TEST_F(WriterTable, DoorSysGraphicsLine) {
  struct {
    Graphics graphics;
    float dataBitsLine3;
    const char* line20;
  } cases[] = {
      {Graphics::Ansi, 7, "GR"}, {Graphics::Ansi, 8, "GR"}, {Graphics::Plain, 7, "7E"}, {Graphics::Plain, 8, "NG"}};
  for (const auto& g : cases) {
    DropFileRecord t;
    t.file.bytes =
        Patched(FixtureBytes("doorsys_remote.sys"), DropLayout::DoorSys, {{3, g.dataBitsLine3 == 7 ? "7" : "8"}});
    t.caller.graphicsMode = g.graphics;
    std::string out = FormatDoorSys(t, 0);
    // The line ends on both sides make this match a whole line and not two letters inside another.
    EXPECT_NE(out.find(std::string("\r\n") + g.line20 + "\r\n"), std::string::npos) << g.line20;
  }
}

// The file is read as DOOR.SYS, but the write goes by the setup word, and LOCAL leaves the file as
// it was.
TEST_F(WriterTable, LocalWritesNothing) {
  WriterCase c{"local", "doorsys_remote.sys", DropLayout::DoorSys, "LOCAL", 10, [](DoorSession&) {}, ""};
  EXPECT_EQ(RunSession(c), FixtureBytes("doorsys_remote.sys"));
}

// The path and the interface word are set as for a real write, but Load was not called, so the
// session holds no file to write back.
TEST_F(WriterTable, NothingIsWrittenWhenNoFileWasRead) {
  dir.Write("DOOR.SYS", "left alone");
  s.setup.bbsInterface = "DOORSYS";
  s.setup.dropFilePath = (dir / "DOOR.SYS").string();
  s.dropFile.resolved = s.setup.dropFilePath;
  WriteBackDropFile(s);
  EXPECT_EQ(dir.Read("DOOR.SYS"), "left alone");
}

}  // namespace
}  // namespace fenq::test
