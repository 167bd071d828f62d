// A caller's line that takes nothing at all for a minute is a dead line: the
// session started from the host's drop file ends as after a carrier loss,
// locally and at once, and the drop file goes back to the host.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "door/line/line_stack.h"
#include "door/session/start_door.h"
#include "door/terminal/input.h"
#include "door/terminal/output.h"
#include "platform/serial/serial_driver.h"
#include "tests/door/doorin_fixture.h"
#include "tests/support/dos_lines.h"
#include "tests/support/fakes/fake_serial_device.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

// A DOOR.SYS for a caller on COM1: at 38400 with 45 minutes, in the 52-line
// form some hosts write.
std::string RemoteDoorSys() {
  std::string text =
      DosLines({"COM1:",      "38400",       "8",           "1",        "N",        "Y",      "N",     "Y",
                "N",          "JANE CALLER", "SPRINGFIELD", "555-1234", "555-5678", "SECRET", "100",   "12",
                "03-08-2024", "2700",        "45",          "GR",       "24",       "N",      "1,2,3", "1",
                "12-31-2099", "42",          "Z",           "0",        "5",        "100",    "9999"});
  for (int extra = 32; extra <= 52; ++extra) text += "extra\r\n";
  return text;
}

TEST_F(DoorInFixture, ALineThatTakesNothingForAMinuteEndsTheSessionInOrder) {
  TempDir dir;
  dir.Write("DOOR.SYS", RemoteDoorSys());
  dir.Write("door.cfg", (dir.path() / "DOOR.SYS").string() + "\r\nFENQ Test BBS\r\nAnn\r\nSysop\r\n");
  auto owned = std::make_unique<FakeSerialPorts>();
  FakeSerialPorts& ports = *owned;
  SerialDriver driver(std::move(owned));
  LineStack lines;
  s.devices.serial = &driver;
  s.devices.lines = &lines;
  ports.line(1).writeRoom = 0;  // the caller's side takes nothing at all
  s.setup.commandTail = (dir.path() / "door.cfg").string();
  StartDoor(s);
  ASSERT_EQ(s.setup.bbsInterface, "DOORSYS");
  ASSERT_EQ(s.devices.line, lines.top()) << "start-up built the line on the open port";

  double start = clock.MonotonicSeconds();
  EXPECT_TRUE(Ends([&] {
    DoorPrint(s, "Press any key to continue.", {.colour = kLightRed});
    for (;;) GetKey(s);
  }));
  EXPECT_NEAR(clock.MonotonicSeconds() - start, 60, 1.5) << "a minute, then the closing without its pauses";
  EXPECT_TRUE(LocalShows("Carrier Dropped..."));
  EXPECT_TRUE(LocalShows("Closing Door . . . Click!"));
  EXPECT_EQ(ports.line(1).sent, "");

  std::string back = dir.Read("DOOR.SYS");
  int lineCount = 0;
  for (char c : back) lineCount += c == '\n';
  EXPECT_EQ(lineCount, 31) << "written back for the host";
  EXPECT_NE(back.find("JANE CALLER\r\n"), std::string::npos);
}

}  // namespace
}  // namespace fenq::test
