// The door's calls on the serial driver beyond sending and receiving: the
// PS/2 table, the hold while the shell runs, the port handed back at the end.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "door/line/line_stack.h"
#include "door/session/close_door.h"
#include "door/session/start_door.h"
#include "door/sysop/sysop_keys.h"
#include "door/terminal/input.h"
#include "platform/console/keyboard.h"
#include "platform/serial/serial_driver.h"
#include "tests/door/doorin_fixture.h"
#include "tests/support/fakes/fake_serial_device.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

// Runs the door's start-up, closing and shell key against a real SerialDriver whose ports are
// fakes, so the result can be read from both sides: the driver's own state and what reached the
// port. The constructor only puts the driver into the session; a test that needs a caller on port
// 1 calls OpenPort first. CloseDoor, GetKey and SysopKey then act on that open port.
class SerialControlTest : public DoorInFixture {
 protected:
  SerialControlTest() {
    auto opener = std::make_unique<FakeSerialPorts>();
    // The plain pointer is taken before the move, since opener is empty afterwards. The driver
    // owns the fake ports, so ports may be used only while the driver lives.
    ports = opener.get();
    driver = std::make_unique<SerialDriver>(std::move(opener));
    s.devices.serial = driver.get();
  }
  void OpenPort() {
    // ASSERT_EQ returns from the function it stands in, so OpenPort has to return void.
    ASSERT_EQ(driver->SerialOpen(1, 2400, 0, 1, 8), 0);
    // Switched on here so that the closing test can see it switched off again.
    driver->SerialCtsFlow(1, true);
    s.devices.line = &BuildPortLine(lines, *driver, 1, clock);
    s.line.state = LineState::Remote;
    s.line.baudRate = 2400;
    s.line.comPort = 1;
    s.line.comName = "COM1:";
  }
  FakeSerialPorts* ports;
  std::unique_ptr<SerialDriver> driver;
  LineStack lines;
};

TEST_F(SerialControlTest, Ps2OptionSwitchesThePortTable) {
  TempDir dir;
  // Four lines, because the start-up refuses a configuration file with fewer.
  dir.Write("d.cfg", "C:\\PCB\\PCBOARD.SYS\r\nB\r\nC\r\nD\r\n");
  s.setup.commandTail = (dir.path() / "d.cfg").string() + " PS2 LOCAL";
  PrepareDoorSession(s);
  // COM3 of a standard PC is at 3E8, so 3220 shows that the PS/2 table is in use.
  EXPECT_EQ(driver->PortTableEntry(3).baseAddress, 0x3220);
  EXPECT_EQ(driver->PortTableEntry(2).irq, 3);
}

TEST_F(SerialControlTest, ClosingHandsThePortBackWithoutHangingUp) {
  OpenPort();
  s.closing.color1 = -1;
  s.setup.bbsInterface = "LOCAL";  // nothing to write back here
  // CloseDoor ends the program; Ends catches that, and the driver can still be examined.
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  EXPECT_FALSE(driver->IsOpen(1));
  EXPECT_FALSE(ports->line(1).ctsFlow);
  EXPECT_GE(ports->line(1).restores, 1);
}

TEST_F(SerialControlTest, PortIsLeftAloneForComZeroAndAfterACarrierLoss) {
  OpenPort();
  s.closing.color1 = -1;
  // The name alone is changed. Port 1 is still open and comPort is still 1, so it is the name
  // COM0: that keeps CloseDoor away from the port.
  s.line.comName = "COM0:";
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  EXPECT_TRUE(driver->IsOpen(1));

  // The name goes back to a real port, so that in this half the lost carrier is the only reason to
  // leave the port alone.
  s.line.comName = "COM1:";
  ports->line(1).carrier = false;
  EXPECT_TRUE(Ends([&] { GetKey(s); }));
  EXPECT_EQ(s.line.state, LineState::Lost);
  EXPECT_TRUE(driver->IsOpen(1));  // the driver gives it back when it goes
}

// Notes whether the caller's port was on hold while the console was away.
class HoldWatchingRenderer final : public ConsoleRenderer {
 public:
  explicit HoldWatchingRenderer(const SerialDriver& driver) : driver_(driver) {}
  void Render(const ScreenModel&) override {}
  void Bell() override {}
  // Noted at this moment because the hold is gone again once SysopKey returns. PortState is tested
  // before it is read, as a port may have no state.
  void Suspend() override { heldDuringShell = driver_.PortState(1) && driver_.PortState(1)->hold; }
  void Resume() override {}
  bool heldDuringShell = false;

 private:
  const SerialDriver& driver_;
};

TEST_F(SerialControlTest, PortIsOnHoldWhileTheShellRuns) {
  OpenPort();
  TempDir dir;
  std::filesystem::path script = dir.path() / "shell.sh";
  dir.Write("shell.sh", "#!/bin/sh\nexit 0\n");
  chmod(script.c_str(), 0755);
  const char* old = std::getenv("COMSPEC");
  // Copied, because the setenv below may invalidate the text getenv points to.
  std::string saved = old ? old : "";
  // The shell key starts the program COMSPEC names; this script exits at once, so the test does
  // not wait for anyone.
  setenv("COMSPEC", script.c_str(), 1);
  HoldWatchingRenderer console(*driver);
  s.devices.renderer = &console;
  s.setup.shellAllowed = true;
  std::filesystem::path cwd = std::filesystem::current_path();
  // The current folder belongs to the whole process, so it is put back right after the key, before
  // the temporary folder goes away.
  std::filesystem::current_path(dir.path());
  double deadline = 0;
  SysopKey(s, ExtendedKey(scan::F5), deadline);
  std::filesystem::current_path(cwd);
  // A variable that was not set must be removed again; setting it to "" would not be the same.
  if (old)
    setenv("COMSPEC", saved.c_str(), 1);
  else
    unsetenv("COMSPEC");
  EXPECT_TRUE(console.heldDuringShell);
  EXPECT_FALSE(driver->PortState(1)->hold);
  EXPECT_TRUE(driver->IsOpen(1));
}

}  // namespace
}  // namespace fenq::test
