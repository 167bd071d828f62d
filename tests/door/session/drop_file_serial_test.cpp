// Remote sessions through the readers: the port each layout names is opened
// with the speed and line settings the file gives, and only when the file is
// whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "door/record/session_end.h"
#include "door/session/drop_file_reader.h"
#include "platform/serial/serial_driver.h"
#include "tests/door/drop_file_fixture.h"
#include "tests/support/fakes/fake_serial_device.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

class RemoteReader : public DropFileTest {
 protected:
  RemoteReader() {
    auto owned = std::make_unique<FakeSerialPorts>();
    ports = owned.get();
    driver = std::make_unique<SerialDriver>(std::move(owned));
    s.devices.serial = driver.get();
  }
  void Place(std::string_view fixture, std::string_view name, const Patches& patches, DropLayout layout) {
    dir.Write(name, Patched(FixtureBytes(fixture), layout, patches));
    s.setup.dropFilePath = (dir / name).string();
  }
  bool Ends(DropLayout layout) {
    try {
      ReadDropFile(s, layout, "", "");
    } catch (const EndRequest&) {
      return true;
    }
    return false;
  }

  TempDir dir;
  FakeSerialPorts* ports = nullptr;
  std::unique_ptr<SerialDriver> driver;
};

TEST_F(RemoteReader, DoorSysLockedPortOpensAt19200) {
  Place("doorsys_remote.sys", "DOOR.SYS", {{5, "Y"}}, DropLayout::DoorSys);
  ASSERT_FALSE(Ends(DropLayout::DoorSys));
  ASSERT_TRUE(driver->IsOpen(2));
  EXPECT_EQ(ports->line(2).settings->bitsPerSecond, 19200);
  EXPECT_EQ(driver->PortState(2)->lineControl, 0x03);  // 8 data bits, no parity
  EXPECT_EQ(s.time.endMinute, 600 + 45);               // the clock is set after the port is open
}

TEST_F(RemoteReader, PcBoardSevenOpensSevenBitsEvenParity) {
  Place("pcboard14_remote.sys", "PCBOARD.SYS", {{11, "7"}, {13, " 2400"}}, DropLayout::PcbBinary14);
  ASSERT_FALSE(Ends(DropLayout::PcbBinary14));
  ASSERT_TRUE(driver->IsOpen(2));
  EXPECT_EQ(driver->PortState(2)->lineControl, 0x1A);
  EXPECT_EQ(ports->line(2).settings->bitsPerSecond, 2400);
}

TEST_F(RemoteReader, DorInfoOpensItsPort) {
  Place("dorinfo1_remote.def", "DORINFO1.DEF", {}, DropLayout::DorInfo);
  ASSERT_FALSE(Ends(DropLayout::DorInfo));
  ASSERT_TRUE(driver->IsOpen(1));
  EXPECT_EQ(ports->line(1).settings->bitsPerSecond, 19200);
  EXPECT_EQ(driver->PortState(1)->lineControl, 0x1A);
}

TEST_F(RemoteReader, AShortRemoteFileOpensNoPort) {
  Place("doorsys_short.sys", "DOOR.SYS", {}, DropLayout::DoorSys);
  EXPECT_TRUE(Ends(DropLayout::DoorSys));
  for (int port = 1; port <= 4; ++port) EXPECT_FALSE(driver->IsOpen(port)) << port;
}

TEST_F(RemoteReader, ALocalFileOpensNoPort) {
  Place("callinfo_local_lf.bbs", "CALLINFO.BBS", {}, DropLayout::CallInfo);
  ASSERT_FALSE(Ends(DropLayout::CallInfo));
  for (int port = 1; port <= 4; ++port) EXPECT_FALSE(driver->IsOpen(port)) << port;
}

// DOOR32.SYS names no port: its comm type and handle are the line.
TEST_F(RemoteReader, Door32SocketHandleIsAdoptedAsTheLine) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  Place("door32_socket.sys", "DOOR32.SYS", {{2, std::to_string(pair[0])}}, DropLayout::Door32);
  ASSERT_FALSE(Ends(DropLayout::Door32));
  ASSERT_TRUE(driver->IsOpen(1));
  EXPECT_TRUE(ports->line(1).adopted);
  EXPECT_EQ(ports->line(1).adoptedIn, pair[0]);
  EXPECT_EQ(ports->line(1).adoptedOut, pair[0]);
  EXPECT_EQ(s.line.commType, 2);
  EXPECT_EQ(s.line.commHandle, pair[0]);
  // Programs the door starts (the sysop's shell) do not inherit the caller.
  EXPECT_NE(fcntl(pair[0], F_GETFD) & FD_CLOEXEC, 0);
  close(pair[0]);
  close(pair[1]);
}

TEST_F(RemoteReader, Door32SpeedWithNoDriverCodeStillOpens) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  Place("door32_socket.sys", "DOOR32.SYS", {{2, std::to_string(pair[0])}, {3, "33600"}}, DropLayout::Door32);
  ASSERT_FALSE(Ends(DropLayout::Door32));
  ASSERT_TRUE(driver->IsOpen(1));
  EXPECT_EQ(s.line.baudRate, 33600);  // shown as the host gave it
  close(pair[0]);
  close(pair[1]);
}

TEST_F(RemoteReader, StdioWinsOverWhatDoor32Says) {
  // Hosts that run the door on standard I/O write comm type 2 or 0 with a
  // handle of 0 or -1.
  for (const Patches& p : {Patches{{2, "0"}}, Patches{{1, "0"}, {2, "-1"}}}) {
    DoorSession fresh;
    s = fresh;
    s.devices.clock = &clock;
    s.devices.screen = &screen;
    s.devices.serial = driver.get();
    s.setup.stdioLine = true;
    s.setup.bbsInterface = "DOOR32";
    Place("door32_socket.sys", "DOOR32.SYS", p, DropLayout::Door32);
    ASSERT_FALSE(Ends(DropLayout::Door32));
    ASSERT_TRUE(driver->IsOpen(1));
    EXPECT_EQ(ports->line(1).adoptedIn, 0);
    EXPECT_EQ(ports->line(1).adoptedOut, 1);
    EXPECT_EQ(s.line.state, LineState::Remote);
    driver->SerialClose(1);
  }
}

TEST_F(RemoteReader, Door32LocalOpensNoPort) {
  Place("door32_local.sys", "DOOR32.SYS", {}, DropLayout::Door32);
  ASSERT_FALSE(Ends(DropLayout::Door32));
  for (int port = 1; port <= 4; ++port) EXPECT_FALSE(driver->IsOpen(port)) << port;
}

}  // namespace
}  // namespace fenq::test
