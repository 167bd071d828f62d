// The orderly end: the closing text, the drop file written back, the end
// unwinding to main.
#include "door/session/close_door.h"

#include <gtest/gtest.h>

#include <csignal>

#include "door/session/start_door.h"
#include "door/sysop/sysop_keys.h"
#include "door/terminal/output.h"
#include "platform/console/keyboard.h"
#include "platform/signal_events.h"
#include "tests/door/doorin_fixture.h"
#include "tests/support/dos_lines.h"
#include "tests/support/fakes/timed_line.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

using CloseDoorTest = DoorInFixture;

TEST_F(CloseDoorTest, StandardClosingText) {
  double start = Seconds();
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  EXPECT_EQ(LocalRow(1), "Closing Door . . . Click!");
  EXPECT_EQ(LocalRow(2), "Returning you to FENQ Test BBS . . . Please wait . . .");
  EXPECT_EQ(screen.At(1, 1).attr, Attribute(10, 0));
  EXPECT_EQ(screen.At(1, 14).attr, Attribute(13, 0));  // the dots
  EXPECT_EQ(screen.At(1, 20).attr, Attribute(12, 0));  // Click!
  EXPECT_NEAR(Seconds() - start, 3, 1);                // a second before each dot
}

TEST_F(CloseDoorTest, StandardTextAlsoGoesToTheCaller) {
  Remote();
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  EXPECT_EQ(CallerRow(1), "Closing Door . . . Click!");
  EXPECT_EQ(CallerRow(2), "Returning you to FENQ Test BBS . . . Please wait . . .");
}

TEST_F(CloseDoorTest, BlankClosingLineGivesTheStandardText) {
  s.closing.line1 = "    ";
  s.closing.line2 = "unused";
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  EXPECT_EQ(LocalRow(1), "Closing Door . . . Click!");
}

TEST_F(CloseDoorTest, ClosingLinesOfTheGameAndTheirColours) {
  struct Case {
    float colour1, colour2;
    int shown1, shown2;
  } cases[] = {
      {0, 0, 10, 13}, {20, 16, 10, 13}, {5, 3, 5, 3}, {15, 1, 15, 1}, {16, 0, 10, 13},
  };
  for (const Case& c : cases) {
    screen.ClearAll();
    screen.Locate(1, 1);
    s.closing.line1 = "Thanks for playing";
    s.closing.line2 = "Bye";
    s.closing.color1 = c.colour1;
    s.closing.color2 = c.colour2;
    double start = Seconds();
    EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
    EXPECT_EQ(LocalRow(1), "Thanks for playing");
    EXPECT_EQ(LocalRow(2), "Bye");
    EXPECT_EQ(screen.At(1, 1).attr, Attribute(c.shown1, 0)) << c.colour1;
    EXPECT_EQ(screen.At(2, 1).attr, Attribute(c.shown2, 0)) << c.colour2;
    EXPECT_EQ(Seconds(), start);  // no pauses
  }
}

TEST_F(CloseDoorTest, EmptySecondLineGivesAnEmptyLine) {
  s.closing.line1 = "One line";
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  EXPECT_EQ(LocalRow(1), "One line");
  EXPECT_EQ(LocalRow(2), "");
  EXPECT_EQ(screen.cursorRow(), 3);
}

TEST_F(CloseDoorTest, ColourMinusOneShowsNoClosingTextAtAll) {
  s.closing.line1 = "Thanks";
  s.closing.color1 = -1;
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  EXPECT_EQ(LocalText(), std::string(22, '\n'));
}

TEST_F(CloseDoorTest, CarrierDropBetweenTheDotsClosesAgainLocally) {
  Remote();
  TimedLine dropping(clock);
  dropping.HangUpAt(Seconds() + 1.5);
  s.devices.line = &dropping;
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  EXPECT_EQ(s.line.state, LineState::Lost);
  // The inner close ran the whole closing on the local screen only.
  EXPECT_EQ(LocalRow(1), "Closing Door .");
  EXPECT_EQ(LocalRow(2), "Carrier Dropped...");
  EXPECT_EQ(LocalRow(3), "Closing Door . . . Click!");
  EXPECT_EQ(LocalRow(4), "Returning you to FENQ Test BBS . . . Please wait . . .");
  EXPECT_EQ(dropping.sent.find("Click!"), std::string::npos);
}

// A remote DOOR.SYS session whose close is logged: the log's end line is
// written once per write-back, so it counts them.
class ClosingWithDropFile : public CloseDoorTest {
 protected:
  ClosingWithDropFile() {
    Remote();
    s.setup.logFile = (dir / "FENQTRV.LOG").string();
    s.setup.bbsInterface = "DOORSYS";
    dir.Write("DOOR.SYS", "COM1:\r\n2400\r\n");
    s.dropFile.loaded = true;
    s.dropFile.resolved = (dir / "DOOR.SYS").string();
    s.dropFile.bytes = dir.Read("DOOR.SYS");
    s.dropFile.lineEnd = "\r\n";
  }
  int EndLines() const {
    const std::string log = dir.Read("FENQTRV.LOG");
    int n = 0;
    for (std::size_t at = log.find(": end: "); at != std::string::npos; at = log.find(": end: ", at + 1)) ++n;
    return n;
  }
  int DropFileLines() const {
    int n = 0;
    for (char c : dir.Read("DOOR.SYS")) n += c == '\n';
    return n;
  }
  TempDir dir;
};

TEST_F(ClosingWithDropFile, TimeUpBetweenTheDotsClosesAgain) {
  // Two seconds before the end, the one-minute warning already given: the
  // second dot's print finds the time up.
  s.time.lastWarning = 1;
  clock.SetTimeOfDay(10, 44, 58);
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  // The whole closing again after the notice, on both sides, and one
  // write-back.
  const char* rows[] = {"Closing Door .", "", "Sorry, but your time is up!", "Closing Door . . . Click!",
                        "Returning you to FENQ Test BBS . . . Please wait . . ."};
  for (int row = 1; row <= 5; ++row) {
    EXPECT_EQ(LocalRow(row), rows[row - 1]) << row;
    EXPECT_EQ(CallerRow(row), rows[row - 1]) << row;
  }
  EXPECT_EQ(LocalRow(6), "");
  EXPECT_EQ(dir.Read("FENQTRV.LOG"),
            "2024-03-09 10:45:00 node -: time up\n"
            "2024-03-09 10:45:03 node -: end: time up; drop file written back\n");
  EXPECT_EQ(EndLines(), 1);
  EXPECT_EQ(DropFileLines(), 31);
}

TEST_F(ClosingWithDropFile, CarrierLostInTheGamesClosingLinesShowsThemAgainLocally) {
  s.closing.line1 = "Thanks for playing";
  s.closing.line2 = "Bye";
  line.carrier = false;
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  // The first send finds the carrier gone: the game's lines again, on the
  // local screen only, at once.
  EXPECT_EQ(LocalRow(1), "");
  EXPECT_EQ(LocalRow(2), "Carrier Dropped...");
  EXPECT_EQ(LocalRow(3), "Thanks for playing");
  EXPECT_EQ(LocalRow(4), "Bye");
  EXPECT_EQ(LocalRow(5), "");
  EXPECT_EQ(line.sent, "");
  EXPECT_EQ(dir.Read("FENQTRV.LOG"),
            "2024-03-09 10:00:00 node -: carrier lost\n"
            "2024-03-09 10:00:00 node -: end: carrier lost; drop file written back\n");
  EXPECT_EQ(DropFileLines(), 31);
  EXPECT_EQ(EndLines(), 1);
}

// A caller's line through which the host's SIGTERM comes at a given second:
// the line itself stays.
class SignallingLine final : public RemoteLine {
 public:
  SignallingLine(const Clock& clock, double signalAt) : clock_(clock), signalAt_(signalAt) {}
  void Send(std::string_view bytes) override { sent.append(bytes); }
  bool Carrier() override {
    if (!raised_ && clock_.SecondsSinceMidnight() >= signalAt_) {
      raised_ = true;
      raise(SIGTERM);
    }
    return true;
  }
  int ReceiveCount() override { return 0; }
  std::string Receive(int) override { return ""; }
  std::string sent;

 private:
  const Clock& clock_;
  double signalAt_;
  bool raised_ = false;
};

// The host's SIGTERM between the closing dots after the sysop's F8: the
// closing starts again on the local screen alone, at once, without the dots'
// pauses, and the end line keeps the first reason.
TEST_F(ClosingWithDropFile, TheHostsSignalWhileSentBackClosesAgainLocally) {
  SignalEvents events;
  ASSERT_TRUE(events.installed());
  s.devices.signals = &events;
  SignallingLine signalling(clock, Seconds() + 1.5);
  s.devices.line = &signalling;
  double deadline = 0;
  const double start = Seconds();
  EXPECT_TRUE(Ends([&] { SysopKey(s, ExtendedKey(scan::F8), deadline); }));
  s.devices.signals = nullptr;
  EXPECT_EQ(LocalRow(4), "Sysop requested you return to FENQ Test BBS...");
  EXPECT_EQ(LocalRow(5), "Closing Door .");
  EXPECT_EQ(LocalRow(6), "Carrier Dropped...");
  EXPECT_EQ(LocalRow(7), "Closing Door . . . Click!");
  EXPECT_EQ(LocalRow(8), "Returning you to FENQ Test BBS . . . Please wait . . .");
  EXPECT_EQ(signalling.sent.find("Click!"), std::string::npos);
  EXPECT_EQ(Seconds() - start, 2) << "the pauses up to the signal, none after it";
  const std::string log = dir.Read("FENQTRV.LOG");
  EXPECT_NE(log.find("node -: SIGTERM from the host\n"), std::string::npos) << log;
  EXPECT_NE(log.find("end: sent back by the sysop; drop file written back"), std::string::npos) << log;
  EXPECT_EQ(EndLines(), 1);
}

// A DOOR.SYS for a caller at the host's own keyboard (COM0:), in the
// 52-line form some hosts write.
std::string LocalDoorSys() {
  std::string text =
      DosLines({"COM0:",      "2400",        "8",           "1",        "N",        "Y",      "N",     "Y",
                "Y",          "JANE CALLER", "SPRINGFIELD", "555-1234", "555-5678", "SECRET", "100",   "12",
                "03-08-2024", "3600",        "60",          "GR",       "24",       "N",      "1,2,3", "1",
                "12-31-2099", "42",          "Z",           "0",        "5",        "100",    "9999"});
  for (int extra = 32; extra <= 52; ++extra) text += "extra\r\n";
  return text;
}

int LineCount(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST_F(CloseDoorTest, DropFileIsWrittenBackAlsoWithoutClosingText) {
  TempDir dir;
  dir.Write("DOOR.SYS", LocalDoorSys());
  dir.Write("door.cfg", (dir.path() / "DOOR.SYS").string() + "\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");
  // The LOCAL word comes before DOORSYS: the drop file is read, not a login.
  s.setup.commandTail = (dir.path() / "door.cfg").string() + " LOCAL DOORSYS";
  StartDoor(s);
  ASSERT_EQ(s.setup.bbsInterface, "DOORSYS");
  EXPECT_EQ(s.caller.userName, "JANE CALLER");
  EXPECT_EQ(s.line.state, LineState::Local);
  s.closing.color1 = -1;
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  EXPECT_EQ(LineCount(dir.Read("DOOR.SYS")), 31);
}

TEST_F(CloseDoorTest, StartUpFailureEndsWithoutTouchingAnything) {
  s.setup.commandTail = "";
  try {
    StartDoor(s);
    FAIL() << "StartDoor returned";
  } catch (const EndRequest& end) {
    EXPECT_EQ(end.message,
              "No configuration file given!\n"
              "Example: DOOR DOORCONF.CFG        (for local or remote use)\n"
              "         DOOR DOORCONF.CFG LOCAL  (for local mode use)\n");
  }
}

TEST_F(CloseDoorTest, EndProgramCarriesNoMessageWhenTheScreenIsBlank) {
  try {
    EndProgram(s);
  } catch (const EndRequest& end) {
    EXPECT_EQ(end.message, "");
  }
}

}  // namespace
}  // namespace fenq::test
