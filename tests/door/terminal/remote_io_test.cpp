// The seam to the caller's line with the serial driver behind it (on its fake
// device), built as start-up builds it: what the door prints reaches the wire
// whole and in order, and the carrier bit ends the session.
#include <gtest/gtest.h>

#include <memory>

#include "door/line/line_stack.h"
#include "door/record/session_end.h"
#include "door/terminal/door_wait.h"
#include "door/terminal/input.h"
#include "door/terminal/output.h"
#include "door/terminal/remote_io.h"
#include "platform/serial/serial_driver.h"
#include "tests/door/serial_door_fixture.h"
#include "tests/support/fakes/fake_serial_device.h"

namespace fenq::test {
namespace {

using DriverLine = SerialDoorFixture;

TEST_F(DriverLine, PrintsReachTheWire) {
  s.caller.userName = "Bob";
  DoorPrint(s, "@X0CHi @USER@", {.colour = kLightGrey, .lineFeeds = 1});
  EXPECT_EQ(OnTheWire(), "\x1b[0;37;40m\x1b[1;31;40mHi Bob\r\n");
}

TEST_F(DriverLine, ATextLargerThanTheTransmitRingArrivesWhole) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text.push_back(static_cast<char>('a' + i % 26));
  PrintLiteral(s, text);
  EXPECT_EQ(OnTheWire(), text);
}

TEST_F(DriverLine, AStalledLineIsGivenUpOnRatherThanWaitedForForever) {
  wire().writeRoom = 0;  // the far end takes nothing
  std::string text(9000, 'x');
  PrintLiteral(s, text);  // returns, after the wait for room has run out
  EXPECT_LT(OnTheWire().size(), text.size());
}

TEST_F(DriverLine, CarrierBitEndsTheSession) {
  EXPECT_TRUE(RemoteCarrier(s));
  wire().carrier = false;
  driver->Service();
  EXPECT_FALSE(RemoteCarrier(s));
  EXPECT_THROW(SendRemote(s, "x"), EndRequest);
  EXPECT_EQ(s.line.state, LineState::Lost);
}

TEST_F(DriverLine, ReceivedBytesOneAtATime) {
  wire().incoming = "ab";
  driver->Service();
  EXPECT_EQ(RemoteReceiveCount(s), 2);
  EXPECT_EQ(RemoteReceive(s, 1), "a");
  EXPECT_EQ(RemoteReceiveCount(s), 1);
}

TEST_F(DriverLine, APortThatIsNotOpenHasNoCaller) {
  s.line.comPort = 2;
  s.devices.line = &BuildPortLine(lines, *driver, 2, clock);
  EXPECT_FALSE(RemoteCarrier(s));
  RemoteSend(s, "x");  // nothing to send to, and no hang
  EXPECT_EQ(OnTheWire(), "");
}

TEST(NoLine, SendsNothingAndKeepsTheCarrier) {
  DoorSession s;
  s.line.state = LineState::Remote;
  s.line.baudRate = 2400;
  RemoteSend(s, "x");
  EXPECT_TRUE(RemoteCarrier(s));
  EXPECT_EQ(RemoteReceiveCount(s), 0);
  EXPECT_EQ(RemoteReceive(s, 1), "");
  EXPECT_EQ(RemoteFd(s), -1);
}

TEST_F(DriverLine, WaitsStayShortWhileOutputStillWaitsForTheLine) {
  wire().writeRoom = 100;  // a slow modem: the kernel takes 100 bytes for now
  PrintLiteral(s, std::string(500, 'x'));
  long long before = clock.waitedMicros();
  WaitForInput(s, 1000);
  EXPECT_EQ(clock.waitedMicros() - before, 10000);  // back soon to hand on the rest

  wire().writeRoom = std::string::npos;
  EXPECT_EQ(OnTheWire().size(), 500u);
  before = clock.waitedMicros();
  WaitForInput(s, 1000);
  EXPECT_EQ(clock.waitedMicros() - before, 1000000);  // nothing queued: the full wait
}

}  // namespace
}  // namespace fenq::test
