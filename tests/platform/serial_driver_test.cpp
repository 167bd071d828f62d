// The driver's contract on the fake device: result codes and their order,
// speed codes, line control bytes, the port tables, the rings, hold, CTS
// flow and the two slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/serial/serial_driver.h"
#include "tests/support/fakes/fake_clock.h"
#include "tests/support/fakes/fake_serial_device.h"

namespace fenq {
namespace {

using namespace serial_result;

class DriverTest : public ::testing::Test {
 protected:
  // The driver works on the fake through Borrow while the fixture keeps it. Members are destroyed
  // in reverse order of declaration, so the driver goes first and can still close its lines on the
  // fake.
  DriverTest() : driver(std::make_unique<SerialDriver>(fake.Borrow())), ports(&fake) {}
  int Open(int port = 1, int speed = 2400, int parity = 0, int stop = 1, int data = 8) {
    return driver->SerialOpen(port, speed, parity, stop, data);
  }
  FakeSerialLine& line(int port = 1) { return ports->line(port); }

  FakeSerialPorts fake;  // outlives the driver
  std::unique_ptr<SerialDriver> driver;
  FakeSerialPorts* ports;
};

TEST_F(DriverTest, OpenChecksComeInTheirOrder) {
  struct Case {
    const char* intent;
    int port, speed, parity, stop, data;
    bool answers;
    int expected;
  };
  // Most rows are wrong in several places at once, and the code expected is that of the first
  // check to fail. The order is port, a device that answers, speed, parity, stop bits, data bits.
  const Case cases[] = {
      {"port is checked before everything", 0, 1, 9, 9, 9, false, kBadPort},
      {"port above 16", 17, 2400, 0, 1, 8, true, kBadPort},
      {"nothing answers comes before the speed", 1, 1, 9, 9, 9, false, kNoUart},
      {"speed before parity", 1, 1, 9, 9, 9, true, kBadSpeed},
      {"parity before stop bits", 1, 2400, 5, 9, 9, true, kBadParity},
      {"negative parity", 1, 2400, -1, 1, 8, true, kBadParity},
      {"stop bits before data bits", 1, 2400, 0, 3, 9, true, kBadStopBits},
      {"data bits above 8", 1, 2400, 0, 1, 9, true, kBadDataBits},
      {"data bits below 5", 1, 2400, 0, 2, 4, true, kBadDataBits},
      {"a good open", 16, 2400, 4, 2, 5, true, kOk},
  };
  for (const Case& c : cases) {
    // A fresh driver for each row, so that no slot taken by an earlier one plays a part.
    auto owned = std::make_unique<FakeSerialPorts>();
    // The pointer is taken before the move, as the driver owns the fake from then on. It may be
    // used only while d lives.
    FakeSerialPorts* own = owned.get();
    SerialDriver d(std::move(owned));
    own->line(c.port).answers = c.answers;
    EXPECT_EQ(d.SerialOpen(c.port, c.speed, c.parity, c.stop, c.data), c.expected) << c.intent;
    EXPECT_EQ(d.IsOpen(c.port), c.expected == kOk) << c.intent;
    // A refused open leaves the device as found.
    if (c.expected != kOk) {
      EXPECT_FALSE(own->line(c.port).open) << c.intent;
    }
  }
}

TEST_F(DriverTest, AtMostTwoPortsAreOpen) {
  ASSERT_EQ(Open(1), kOk);
  ASSERT_EQ(Open(2), kOk);
  EXPECT_EQ(Open(3), kTwoPortsOpen);
  EXPECT_FALSE(line(3).open);
  // The slot check comes before the device is asked and before the settings.
  EXPECT_EQ(Open(4, 1), kTwoPortsOpen);
  EXPECT_EQ(line(4).opens, 0);
  // Closing port 1 frees its slot for port 3, while port 2 stays open.
  ASSERT_EQ(driver->SerialClose(1), kOk);
  EXPECT_EQ(Open(3), kOk);
}

TEST_F(DriverTest, ReopeningAnOpenPortKeepsItsSlotAndDevice) {
  ASSERT_EQ(Open(1, 2400), kOk);
  ASSERT_EQ(Open(2), kOk);
  // Both slots are taken, yet this is no third port: the open one gets its new settings without
  // the device being opened again.
  EXPECT_EQ(Open(1, 9600), kOk);
  EXPECT_EQ(line(1).opens, 1);
  EXPECT_EQ(line(1).settings->bitsPerSecond, 9600);
  EXPECT_EQ(driver->PortState(1)->speedCode, 9600);
}

TEST_F(DriverTest, SpeedCodesAndDivisors) {
  struct Case {
    int code, bitsPerSecond, divisor;
  };
  // The divisor is 115200 divided by the speed and rounded down: 115200 / 110 = 1047.27 gives
  // 1047, and 115200 / 2000 = 57.6 gives 57. The speeds from 38400 up are asked for with a
  // negative code, the speed divided by -100, so -384 means 38400.
  const Case accepted[] = {
      {50, 50, 2304},   {75, 75, 1536},    {110, 110, 1047},  {134, 134, 859},  {150, 150, 768},  {300, 300, 384},
      {600, 600, 192},  {1200, 1200, 96},  {1800, 1800, 64},  {2000, 2000, 57}, {2400, 2400, 48}, {4800, 4800, 24},
      {9600, 9600, 12}, {14400, 14400, 8}, {19200, 19200, 6}, {-384, 38400, 3}, {-576, 57600, 2}, {-1152, 115200, 1},
  };
  for (const Case& c : accepted) {
    auto owned = std::make_unique<FakeSerialPorts>();
    FakeSerialPorts* own = owned.get();
    SerialDriver d(std::move(owned));
    ASSERT_EQ(d.SerialOpen(1, c.code, 0, 1, 8), kOk) << c.code;
    EXPECT_EQ(d.PortState(1)->divisor, c.divisor) << c.code;
    EXPECT_EQ(own->line(1).settings->bitsPerSecond, c.bitsPerSecond) << c.code;
  }
  // 38400 and 57600 as plain numbers are refused, since those speeds are reached only by their
  // negative codes. A negative code outside the list is refused as well, so the rule of a hundred
  // is not applied to just any number.
  const int refused[] = {0, 1, 38400 & 0xFFFF, -768, -7936, 28800, 57600, 3, -1, 2401};
  // These opens all use the fixture's one driver. A refused open that kept its slot would turn the
  // answers into kTwoPortsOpen after two rounds.
  for (int code : refused) EXPECT_EQ(Open(1, code), kBadSpeed) << code;
}

TEST_F(DriverTest, LineControlByte) {
  struct Case {
    const char* intent;
    int parity, stop, data, expected;
  };
  // The low two bits are the data bits less 5, 0x04 stands for two stop bits, and parity adds 0x08
  // for odd, 0x18 for even, 0x28 for mark and 0x38 for space. So 7E1 is 2 + 0x18 = 0x1A, and 6
  // data bits with space parity are 1 + 0x38 = 0x39.
  const Case cases[] = {
      {"8N1, the door's usual line", 0, 1, 8, 0x03},
      {"7E1, for a caller on 7 data bits", 2, 1, 7, 0x1A},
      {"5 data bits, odd, 2 stop bits", 1, 2, 5, 0x0C},
      {"mark parity", 3, 1, 8, 0x2B},
      {"space parity", 4, 1, 6, 0x39},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Open(1, 2400, c.parity, c.stop, c.data), kOk) << c.intent;
    EXPECT_EQ(driver->PortState(1)->lineControl, c.expected) << c.intent;
    EXPECT_EQ(line(1).settings->parity, c.parity) << c.intent;
    EXPECT_EQ(line(1).settings->stopBits, c.stop) << c.intent;
    EXPECT_EQ(line(1).settings->dataBits, c.data) << c.intent;
    ASSERT_EQ(driver->SerialClose(1), kOk);
  }
}

TEST_F(DriverTest, PortTableAndPs2Table) {
  struct Row {
    int port, base, irq, ps2Base, ps2Irq;
  };
  const Row rows[] = {
      {1, 0x3F8, 4, 0x3F8, 4},  {2, 0x2F8, 3, 0x2F8, 3},  {3, 0x3E8, 4, 0x3220, 3}, {4, 0x2E8, 3, 0x3228, 3},
      {5, 0x3F8, 4, 0x4220, 3}, {6, 0x2F8, 4, 0x4228, 3}, {7, 0x3E8, 4, 0x5220, 3}, {8, 0x2E8, 4, 0x5228, 3},
      {9, 0x3F8, 4, 0x3F8, 3},  {16, 0x3F8, 4, 0x3F8, 3},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(driver->PortTableEntry(r.port).baseAddress, r.base) << r.port;
    EXPECT_EQ(driver->PortTableEntry(r.port).irq, r.irq) << r.port;
  }
  // The switch changes the entries at once, with no port open. Port 3 moves from 0x3E8 and 4 to
  // 0x3220 and 3, port 9 keeps its base and changes only its interrupt, and ports 1 and 2 stay as
  // they were.
  EXPECT_EQ(driver->SerialUsePs2Table(), kOk);
  for (const Row& r : rows) {
    EXPECT_EQ(driver->PortTableEntry(r.port).baseAddress, r.ps2Base) << r.port;
    EXPECT_EQ(driver->PortTableEntry(r.port).irq, r.ps2Irq) << r.port;
  }
}

TEST_F(DriverTest, SetResources) {
  EXPECT_EQ(driver->SerialSetResources(0, 0x3E8, 5), kBadPort);
  EXPECT_EQ(driver->SerialSetResources(17, 0x3E8, 5), kBadPort);
  // Interrupts up to 15 are taken, so 16 and -1 are the nearest values outside the range.
  EXPECT_EQ(driver->SerialSetResources(3, 0x3E8, 16), kBadIrq);
  EXPECT_EQ(driver->SerialSetResources(3, 0x3E8, -1), kBadIrq);
  EXPECT_EQ(driver->PortTableEntry(3).irq, 4);  // a refused entry is not changed
  EXPECT_EQ(driver->SerialSetResources(3, 0x3E8, 15), kOk);
  // The base is the one port 3 has in the table anyway and only the interrupt differs, yet both
  // values must reach the device, because the entry was set by hand.
  ASSERT_EQ(driver->SerialSetResources(3, 0x3E8, 5), kOk);
  ASSERT_EQ(Open(3), kOk);
  EXPECT_EQ(driver->PortState(3)->baseAddress, 0x3E8);
  EXPECT_EQ(driver->PortState(3)->irq, 5);
  // Resources the sysop named are handed on to the device.
  EXPECT_EQ(line(3).resourcesBase, 0x3E8);
  EXPECT_EQ(line(3).resourcesIrq, 5);
  // The table's own entries are the kernel's business.
  ASSERT_EQ(Open(1), kOk);
  EXPECT_EQ(line(1).resourcesIrq, 0);
}

TEST_F(DriverTest, OperationsNeedAnOpenPort) {
  int result = 0;
  EXPECT_EQ(driver->SerialSend(1, "x"), kNotOpen);
  EXPECT_EQ(driver->SerialReceiveCount(1), kNotOpen);
  // The return value is the text itself, so the reason for an empty one comes through the pointer.
  EXPECT_EQ(driver->SerialReceive(1, 1, &result), "");
  EXPECT_EQ(result, kNotOpen);
  EXPECT_EQ(driver->SerialModemStatus(1), kNotOpen);
  EXPECT_EQ(driver->SerialHold(1, true), kNotOpen);
  EXPECT_EQ(driver->SerialCtsFlow(1, true), kNotOpen);
  EXPECT_EQ(driver->SerialClose(1), kNotOpen);
  EXPECT_EQ(driver->TransmitFree(1), kNotOpen);
  // poll() skips a negative descriptor, so -1 can go into a wait list as it is.
  EXPECT_EQ(driver->PollFd(1), -1);
  // The port number is checked before whether the port is open, so a number out of range gives
  // kBadPort here too.
  EXPECT_EQ(driver->SerialSend(0, "x"), kBadPort);
  EXPECT_EQ(driver->SerialClose(17), kBadPort);
}

TEST_F(DriverTest, SendAndReceiveInOrder) {
  ASSERT_EQ(Open(), kOk);
  EXPECT_EQ(driver->SerialSend(1, ""), kOk);
  EXPECT_EQ(driver->SerialSend(1, "Hello"), kOk);
  // The length is given because a NUL would otherwise end the string: both bytes must go out
  // unchanged.
  EXPECT_EQ(driver->SerialSend(1, std::string("\0\xff", 2)), kOk);
  EXPECT_EQ(line().sent, std::string("Hello\0\xff", 7));

  line().incoming = "abc";
  EXPECT_EQ(driver->SerialReceiveCount(1), 3);
  EXPECT_EQ(driver->SerialReceive(1, 1), "a");
  // The count is an upper limit: asking for 5 with 2 bytes there gives those 2 at once instead of
  // waiting for more.
  EXPECT_EQ(driver->SerialReceive(1, 5), "bc");
  EXPECT_EQ(driver->SerialReceive(1, 5), "");
  EXPECT_EQ(driver->SerialReceiveCount(1), 0);
}

TEST_F(DriverTest, TransmitRingHolds8192AndRefusesATextThatDoesNotFit) {
  ASSERT_EQ(Open(), kOk);
  line().writeRoom = 0;  // the line is stalled: everything stays queued
  // One byte more than the whole ring can never fit, so it is refused even while the ring is
  // empty.
  EXPECT_EQ(driver->SerialSend(1, std::string(8193, 'a')), kNoRoom);
  EXPECT_EQ(driver->TransmitFree(1), 8192);
  ASSERT_EQ(driver->SerialSend(1, std::string(8000, 'b')), kOk);
  EXPECT_EQ(driver->TransmitFree(1), 192);
  // A text longer than the room is refused whole, not cut.
  EXPECT_EQ(driver->SerialSend(1, std::string(193, 'c')), kNoRoom);
  EXPECT_EQ(driver->TransmitFree(1), 192);
  EXPECT_EQ(driver->SerialSend(1, std::string(192, 'd')), kOk);
  EXPECT_EQ(driver->TransmitFree(1), 0);
  EXPECT_EQ(driver->SerialSend(1, "e"), kNoRoom);

  line().writeRoom = 100;  // the line moves on: bytes leave in order
  // Asking for the free room also moves the line on: the 100 bytes the line now takes leave the
  // full ring, and exactly 100 places come free.
  EXPECT_EQ(driver->TransmitFree(1), 100);
  EXPECT_EQ(line().sent, std::string(100, 'b'));
  // The largest size_t stands for a line that takes everything.
  line().writeRoom = static_cast<std::size_t>(-1);
  driver->Service();
  // Only the two accepted texts arrive, in order. Nothing of the refused ones was queued, not even
  // a part.
  EXPECT_EQ(line().sent, std::string(8000, 'b') + std::string(192, 'd'));
}

TEST_F(DriverTest, ReceiveRingHolds8192AndLeavesTheRestWaiting) {
  ASSERT_EQ(Open(), kOk);
  std::string burst;
  for (int i = 0; i < 9000; ++i) burst += static_cast<char>('a' + i % 26);
  line().incoming = burst;
  // Counting first draws bytes from the line into the ring, up to its 8192 places, which leaves
  // 808 on the line.
  EXPECT_EQ(driver->SerialReceiveCount(1), 8192);
  // The rest is not lost: it waits on the line until there is room.
  EXPECT_EQ(line().incoming.size(), 9000u - 8192u);
  // The test does not fix how much each call returns, only that the pieces joined together are the
  // burst. The repeating alphabet would show a byte lost or out of order.
  std::string got = driver->SerialReceive(1, 5000);
  got += driver->SerialReceive(1, 9000);
  got += driver->SerialReceive(1, 9000);
  EXPECT_EQ(got, burst);
}

TEST_F(DriverTest, RingsWrapAround) {
  ASSERT_EQ(Open(), kOk);
  // Each ring keeps bytes held from one round to the next, so it never runs
  // empty and its positions wrap several times.
  line().writeRoom = 0;
  std::string expectSent(1000, '#');
  ASSERT_EQ(driver->SerialSend(1, expectSent), kOk);
  std::string expectReceived(100, '#'), received;
  line().incoming = expectReceived;
  ASSERT_EQ(driver->SerialReceiveCount(1), 100);
  // Each round adds 777 bytes to both rings and takes 777 out. Forty rounds are 31080 bytes, so
  // the positions pass the end of the 8192 places three times, and not at the border between two
  // texts.
  for (int round = 0; round < 40; ++round) {
    std::string text(777, static_cast<char>('A' + round % 26));
    line().writeRoom = 777;
    ASSERT_EQ(driver->SerialSend(1, text), kOk) << round;
    // The 1000 bytes queued at the start stay the backlog: as many bytes leave in a round as come
    // in.
    ASSERT_EQ(driver->TransmitFree(1), 8192 - 1000) << round;
    expectSent += text;
    line().incoming += text;
    expectReceived += text;
    received += driver->SerialReceive(1, 777);
    ASSERT_EQ(driver->SerialReceiveCount(1), 100) << round;
  }
  received += driver->SerialReceive(1, 100);
  EXPECT_EQ(received, expectReceived);
  line().writeRoom = static_cast<std::size_t>(-1);
  driver->Service();
  EXPECT_EQ(line().sent, expectSent);
}

TEST_F(DriverTest, ModemStatusCarrierBitAndDeltas) {
  ASSERT_EQ(Open(), kOk);
  int status = driver->SerialModemStatus(1);
  // The low half is masked off because the first reading may still carry change bits from the
  // open.
  EXPECT_EQ(status & 0xF0, 0xB0);                 // DCD, DSR, CTS
  EXPECT_EQ(driver->SerialModemStatus(1), 0xB0);  // deltas are reported once
  line().carrier = false;
  status = driver->SerialModemStatus(1);
  EXPECT_EQ(status & 0x80, 0);
  EXPECT_EQ(status & 0x08, 0x08);  // carrier changed
  // What remains is DSR 0x20 and CTS 0x10. The change bit 0x08 was cleared by the reading before.
  EXPECT_EQ(driver->SerialModemStatus(1), 0x30);
  line().hungUp = true;
  EXPECT_EQ(driver->SerialModemStatus(1) & 0x80, 0);
}

TEST_F(DriverTest, HoldLeavesThePortAlone) {
  ASSERT_EQ(Open(), kOk);
  ASSERT_EQ(driver->SerialHold(1, true), kOk);
  // Under hold a text is still accepted, but only into the ring. The line is neither written nor
  // read, and PollFd gives -1 so that a wait does not wake for input nobody would take.
  EXPECT_EQ(driver->SerialSend(1, "queued"), kOk);
  line().incoming = "typed";
  EXPECT_EQ(driver->SerialReceiveCount(1), 0);
  EXPECT_EQ(line().sent, "");
  EXPECT_EQ(line().incoming, "typed");
  EXPECT_EQ(driver->PollFd(1), -1);
  // Ending the hold sends what is queued by itself, with no Service call needed.
  ASSERT_EQ(driver->SerialHold(1, false), kOk);
  EXPECT_EQ(line().sent, "queued");
  EXPECT_EQ(driver->SerialReceive(1, 10), "typed");
}

TEST_F(DriverTest, CtsFlowStopsTheTransmitterWhileCtsIsDown) {
  ASSERT_EQ(Open(), kOk);
  ASSERT_EQ(driver->SerialCtsFlow(1, true), kOk);
  EXPECT_TRUE(line().ctsFlow);
  line().cts = false;
  // kOk means that the text was queued, not that it has left.
  EXPECT_EQ(driver->SerialSend(1, "wait"), kOk);
  EXPECT_EQ(line().sent, "");
  EXPECT_TRUE(driver->PortState(1)->transmitterBlocked);
  line().cts = true;
  // CTS coming back is noticed only when the driver next looks at the line, here through Service.
  driver->Service();
  EXPECT_EQ(line().sent, "wait");
  // With flow control off CTS is ignored.
  ASSERT_EQ(driver->SerialCtsFlow(1, false), kOk);
  line().cts = false;
  EXPECT_EQ(driver->SerialSend(1, "go"), kOk);
  EXPECT_EQ(line().sent, "waitgo");
}

TEST_F(DriverTest, CloseSendsWhatIsQueuedThenGivesTheDeviceBack) {
  ASSERT_EQ(Open(), kOk);
  line().writeRoom = 0;
  ASSERT_EQ(driver->SerialSend(1, "Returning you to the board"), kOk);
  line().writeRoom = 10;  // takes a little at a time
  // The fake takes 10 bytes and then stalls: close gives up on the rest
  // instead of waiting for ever.
  EXPECT_EQ(driver->SerialClose(1), kOk);
  // Exactly the first 10 of the 26 bytes went out, and the other 16 are given up.
  EXPECT_EQ(line().sent, "Returning ");
  EXPECT_FALSE(line().open);
  EXPECT_EQ(line().restores, 1);
  EXPECT_FALSE(driver->IsOpen(1));

  // The port is opened again with an empty ring: the bytes given up before do not turn up ahead of
  // "Bye". The fake goes on collecting what it was sent, so the first part is still in front.
  ASSERT_EQ(Open(), kOk);
  line().writeRoom = 0;
  ASSERT_EQ(driver->SerialSend(1, "Bye"), kOk);
  line().writeRoom = static_cast<std::size_t>(-1);
  EXPECT_EQ(driver->SerialClose(1), kOk);
  EXPECT_EQ(line().sent, "Returning Bye");
}

TEST_F(DriverTest, DestructorClosesEveryOpenPort) {
  ASSERT_EQ(Open(1), kOk);
  ASSERT_EQ(Open(5), kOk);
  // Destroys the driver while the fake is still there to be looked at. Each open line must be
  // closed and restored exactly once, without a SerialClose from the caller.
  driver.reset();
  EXPECT_FALSE(line(1).open);
  EXPECT_FALSE(line(5).open);
  EXPECT_EQ(line(1).restores, 1);
  EXPECT_EQ(line(5).restores, 1);
}

TEST_F(DriverTest, AFailedConfigureIsNoUartAndLeavesNothingOpen) {
  // Here the port answers but does not take the settings, which comes after the device was opened.
  // The caller gets the same code as for a port that does not answer, and the device must be
  // closed again.
  line().accepts = false;
  EXPECT_EQ(Open(), kNoUart);
  EXPECT_FALSE(driver->IsOpen(1));
  EXPECT_FALSE(line().open);
}

TEST_F(DriverTest, WaitTransmitRoomWaitsOnTheClockAndGivesUp) {
  // The clock starts a tenth of a second before midnight, so the 500 ms deadline falls at 0.4
  // seconds into the next day. A deadline kept as a time of day would go wrong here.
  FakeClock clock(LocalTime{2024, 1, 1, 23, 59, 59, 900000});
  ASSERT_EQ(Open(), kOk);
  line().writeRoom = 0;
  ASSERT_EQ(driver->SerialSend(1, std::string(8192, 'x')), kOk);
  // Stalled line: the wait ends at its deadline, across midnight too.
  EXPECT_FALSE(driver->WaitTransmitRoom(1, 100, clock, 500));
  EXPECT_GE(clock.waitedMicros(), 500000);
  // The wait goes in steps, so it may run past its deadline, but by less than 100 ms.
  EXPECT_LT(clock.waitedMicros(), 600000);
  // A line that moves: room comes at once.
  line().writeRoom = 150;
  // The ring is full, and the 150 bytes the line takes leave more than the 100 places asked for.
  EXPECT_TRUE(driver->WaitTransmitRoom(1, 100, clock, 500));
  // More room than the ring has can never come, so the answer is false however the line moves.
  EXPECT_FALSE(driver->WaitTransmitRoom(1, 8193, clock, 500));
  // No carrier: nothing to wait for.
  line().carrier = false;
  // Bytes are still queued here, but without a carrier they cannot leave. The wait must fail at
  // once, which the unchanged clock shows, instead of using up its 5 seconds.
  long long before = clock.waitedMicros();
  EXPECT_FALSE(driver->WaitTransmitDrained(1, clock, 5000));
  EXPECT_EQ(clock.waitedMicros(), before);
  line().carrier = true;
  line().writeRoom = static_cast<std::size_t>(-1);
  EXPECT_TRUE(driver->WaitTransmitDrained(1, clock, 5000));
  // Port 2 was never opened, so this is a failure and not a ring that happens to be empty.
  EXPECT_FALSE(driver->WaitTransmitDrained(2, clock, 5000));
}

TEST_F(DriverTest, AdoptedFdsReachTheOpener) {
  // The descriptors are handed over without the port being open, and both go on to the device
  // under that port's number.
  driver->SerialAdoptFds(1, 0, 1);
  EXPECT_TRUE(line(1).adopted);
  EXPECT_EQ(line(1).adoptedIn, 0);
  EXPECT_EQ(line(1).adoptedOut, 1);
}

}  // namespace
}  // namespace fenq
