// OpenSerialLine: the session's speed, lock and data bits turned into driver
// calls, and its two messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "door/record/door_session.h"
#include "door/record/session_end.h"
#include "door/session/serial_line.h"
#include "platform/clock.h"
#include "platform/console/screen_model.h"
#include "platform/serial/serial_driver.h"
#include "tests/support/fakes/fake_clock.h"
#include "tests/support/fakes/fake_serial_device.h"

namespace fenq {
namespace {

// Calls OpenSerialLine with a hand-built session and compares what the driver and the fake port
// received. The constructor describes a remote caller on port 1 at 2400 with 8 data bits, and a
// test changes just the fields it is about. Open turns the program's end into a returned message
// and the ended flag; a return of "" with ended still false means that the port was opened.
class SerialLineTest : public ::testing::Test {
 protected:
  SerialLineTest() : clock(LocalTime{2024, 3, 9, 10, 0, 0, 0}) {
    auto owned = std::make_unique<FakeSerialPorts>();
    // Taken before the move; the driver owns the fakes from then on.
    ports = owned.get();
    driver = std::make_unique<SerialDriver>(std::move(owned));
    s.devices.clock = &clock;
    s.devices.screen = &screen;
    s.devices.serial = driver.get();
    screen.DefineWindow(1, 1, 1, 22, 80);
    screen.DefineWindow(2, 23, 1, 25, 80);
    // The current window is kept twice, in the screen and in the session, and the two have to
    // agree.
    screen.SelectWindow(1);
    s.term.currentWindow = 1;
    s.line.comPort = 1;
    s.line.state = LineState::Remote;
    s.line.baudRate = 2400;
    s.line.dataBits = 8;
  }

  // Runs OpenSerialLine; the last line of the message when it ends the
  // program, else "".
  std::string Open(std::string_view irq = "", std::string_view addr = "") {
    try {
      OpenSerialLine(s, irq, addr);
    } catch (const EndRequest& end) {
      // Open sets this flag but does not clear it, so a test that opens more than once resets it
      // in between.
      ended = true;
      // The message may end in line feeds; with them left on, the last line would be empty.
      std::string text = end.message;
      while (!text.empty() && text.back() == '\n') text.pop_back();
      // For a message of one line find_last_of gives npos, and npos + 1 wraps to 0, so the whole
      // text is returned.
      return text.substr(text.find_last_of('\n') + 1);
    }
    return "";
  }
  std::string Row(int row) const {
    std::string text = screen.RowText(row);
    // On a blank row npos + 1 is 0, and the whole row is erased to "".
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  FakeClock clock;
  ScreenModel screen;
  FakeSerialPorts* ports = nullptr;
  std::unique_ptr<SerialDriver> driver;
  DoorSession s;
  bool ended = false;
};

TEST_F(SerialLineTest, LockedSpeedReplacesTheDropFileSpeed) {
  s.setup.lockedSpeed = 38400;
  EXPECT_EQ(Open(), "");
  EXPECT_FALSE(ended);
  ASSERT_TRUE(driver->IsOpen(1));
  // 38400 is above 32767, the most a signed 16-bit number holds, so the rate is passed as its
  // hundredth, negated.
  EXPECT_EQ(driver->PortState(1)->speedCode, -384);
  // The UART's base rate divided by the speed: 115200 / 38400 = 3.
  EXPECT_EQ(driver->PortState(1)->divisor, 3);
  EXPECT_EQ(driver->PortState(1)->lineControl, 0x03);
  EXPECT_TRUE(driver->PortState(1)->ctsFlow);
  EXPECT_EQ(s.line.baudRate, 38400);  // the session keeps the locked value
  EXPECT_EQ(ports->line(1).settings->bitsPerSecond, 38400);
}

TEST_F(SerialLineTest, SevenDataBitsOpenWithEvenParity) {
  s.line.dataBits = 7;
  Open();
  ASSERT_TRUE(driver->IsOpen(1));
  // In the UART's line control 1A is 02 for seven data bits plus 18 for parity on and even; the
  // stop bit's flag stays clear for one stop bit.
  EXPECT_EQ(driver->PortState(1)->lineControl, 0x1A);
}

TEST_F(SerialLineTest, SpeedsReachTheDriverAsTheirCodes) {
  struct Case {
    const char* intent;
    std::int32_t baudRate;
    int code;
    int result;
  };
  // Having a code and being accepted are separate: 76800 gets -768 and is still refused. 33600 has
  // no code of its own and wraps: 33600 - 65536 = -31936.
  const Case cases[] = {
      {"a plain rate is its own code", 2400, 2400, 0},
      {"38400 does not fit 16 bits", 38400, -384, 0},
      {"57600 has its own code, so its callers can play", 57600, -576, 0},
      {"76800 is refused", 76800, -768, -2},
      {"115200", 115200, -1152, 0},
      {"a rate the driver does not know", 28800, 28800, -2},
      {"33600 is its low 16 bits", 33600, -31936, -2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SerialSpeedCode(c.baudRate), c.code) << c.intent;
    s.line.baudRate = c.baudRate;
    ended = false;
    std::string message = Open();
    if (c.result == 0) {
      EXPECT_FALSE(ended) << c.intent;
      EXPECT_EQ(driver->PortState(1)->speedCode, c.code) << c.intent;
      // Closed again so that the next row starts with a free port.
      driver->SerialClose(1);
    } else {
      EXPECT_TRUE(ended) << c.intent;
      EXPECT_EQ(message, "Error -2 opening comm port") << c.intent;
    }
  }
}

TEST_F(SerialLineTest, AFailedOpenIsReportedInLightRed) {
  // The port exists in the table but its device does not answer, which gives -9; a speed the
  // driver refuses gives -2.
  ports->line(2).answers = false;
  s.line.comPort = 2;
  EXPECT_EQ(Open(), "Error -9 opening comm port");
  EXPECT_TRUE(ended);
  EXPECT_EQ(Row(1), "Error -9 opening comm port");
  EXPECT_EQ(screen.At(1, 1).attr, Attribute(12, 0));
  EXPECT_FALSE(driver->IsOpen(2));
  EXPECT_EQ(ports->line(2).sent, "");
}

TEST_F(SerialLineTest, IrqAndAddressTogetherSetTheTableEntry) {
  s.line.comPort = 3;
  // Both texts keep their keywords, in the form the start-up stores them in the session; &H marks
  // a hexadecimal number as in BASIC.
  Open("IRQ=5", "ADDR=&H3E8");
  ASSERT_TRUE(driver->IsOpen(3));
  EXPECT_EQ(driver->PortState(3)->baseAddress, 0x3E8);
  EXPECT_EQ(driver->PortState(3)->irq, 5);
  // The new values must reach the device as well as the driver's table.
  EXPECT_EQ(ports->line(3).resourcesIrq, 5);
  EXPECT_EQ(ports->line(3).resourcesBase, 0x3E8);
}

TEST_F(SerialLineTest, OneOfTheTwoAloneChangesNothing) {
  s.line.comPort = 2;
  Open("IRQ=5", "");
  ASSERT_TRUE(driver->IsOpen(2));
  EXPECT_EQ(driver->PortState(2)->baseAddress, 0x2F8);
  EXPECT_EQ(driver->PortState(2)->irq, 3);
  // Closed before the next attempt, so that the values read afterwards come from a fresh open.
  driver->SerialClose(2);
  Open("", "ADDR=&H3E8");
  EXPECT_EQ(driver->PortState(2)->baseAddress, 0x2F8);
  // An address that reads as 0 counts as not given.
  driver->SerialClose(2);
  Open("IRQ=5", "ADDR=&HXYZ");
  EXPECT_EQ(driver->PortState(2)->irq, 3);
}

TEST_F(SerialLineTest, AnIrqAbove15IsRefusedBeforeThePortIsOpened) {
  s.line.comPort = 3;
  std::string message = Open("IRQ=16", "ADDR=&H3E8");
  EXPECT_TRUE(ended);
  EXPECT_EQ(message, "Not able to set new IRQ and Address");
  EXPECT_EQ(Row(1), "Not able to set new IRQ and Address");
  EXPECT_FALSE(driver->IsOpen(3));
  EXPECT_EQ(ports->line(3).opens, 0);
  // The refusal must leave the table as it was: port 3 still has IRQ 4.
  EXPECT_EQ(driver->PortTableEntry(3).irq, 4);
}

TEST_F(SerialLineTest, APortOutsideTheTableIsRefused) {
  s.line.comPort = 0;
  // With both options given the table is set first, so its message comes up and the open is not
  // reached. Without them the same port 0 fails in the open, with -1.
  EXPECT_EQ(Open("IRQ=5", "ADDR=&H3E8"), "Not able to set new IRQ and Address");
  ended = false;
  EXPECT_EQ(Open(), "Error -1 opening comm port");
}

TEST_F(SerialLineTest, StdioAdoptsTheDoorsStandardInputAndOutput) {
  s.setup.stdioLine = true;
  Open();
  ASSERT_TRUE(driver->IsOpen(1));
  EXPECT_TRUE(ports->line(1).adopted);
  // Descriptors 0 and 1 are the process's standard input and output.
  EXPECT_EQ(ports->line(1).adoptedIn, 0);
  EXPECT_EQ(ports->line(1).adoptedOut, 1);
}

TEST_F(SerialLineTest, WithoutADriverNothingAnswers) {
  // A session without a driver reports the same -9 as a port that does not answer.
  s.devices.serial = nullptr;
  EXPECT_EQ(Open(), "Error -9 opening comm port");
}

}  // namespace
}  // namespace fenq
