// The caller's line on a driver port, built as start-up builds it, watched
// from the fake device below: what printing costs the device (nothing until
// the door waits, then one write), the bytes arriving whole and in order over
// a line that takes little or nothing, where the carrier is seen, and a line
// that takes nothing for a minute.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "door/line/back_pressure.h"
#include "door/line/dead_line_watch.h"
#include "door/line/line_stack.h"
#include "door/session/close_door.h"
#include "door/terminal/carrier.h"
#include "door/terminal/door_wait.h"
#include "door/terminal/input.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"
#include "platform/serial/serial_driver.h"
#include "tests/door/serial_door_fixture.h"
#include "tests/support/fakes/fake_serial_device.h"

namespace fenq::test {
namespace {

class PortLine : public SerialDoorFixture {
 protected:
  PortLine() { ZeroCounts(); }
  void ExpectLossSeenAtTheWait(void (*loseTheCaller)(FakeSerialLine&));
};

// A screen drawn the way the game draws one: a clear, a title bar, coloured
// pieces, line ends.
void DrawScreen(DoorSession& s) {
  ClearScreen(s);
  DoorPrint(s, "@X1B" + std::string(23, ' ') + "Fenquarrow Trivia" + std::string(24, ' '),
            {.colour = kLightGreen, .lineFeeds = 1});
  for (int i = 1; i <= 8; ++i)
    DoorPrint(s, std::string(10, '\xDC'), {.colour = kLightBlue, .lineFeeds = i == 8 ? 1 : 0});
  DoorPrint(s, "@X0BWhich river flows through Paris?", {.colour = kLightCyan, .lineFeeds = 1});
  for (int n = 1; n <= 3; ++n)
    DoorPrint(s, "@X0D[@X09" + std::to_string(n) + "@X0D] An answer", {.colour = kLightGreen, .lineFeeds = 1});
  NewLines(s, 1);
}

TEST_F(PortLine, AScreenCostsTheDeviceNothingUntilTheWaitThenOneWrite) {
  DoorSession start = s;
  DrawScreen(s);
  EXPECT_EQ(wire().writes, 0);
  EXPECT_EQ(wire().reads, 0);
  EXPECT_EQ(wire().statusReads, 0);
  EXPECT_EQ(wire().sent, "");
  WaitForInput(s, 1000);
  EXPECT_EQ(wire().writes, 1);
  EXPECT_LE(wire().reads, 1);
  EXPECT_LE(wire().statusReads, 1);

  // Byte for byte what a line that takes each text at once is given.
  std::string onTheWire = wire().sent;
  s = start;
  s.devices.line = &line;
  DrawScreen(s);
  EXPECT_EQ(onTheWire, line.sent);
  EXPECT_NE(onTheWire.find("Which river"), std::string::npos);
}

TEST_F(PortLine, TheLineGetsItsBytesBeforeTheConsoleIsDrawn) {
  // Notes how much the caller had been given when the console was drawn.
  class Watching final : public ConsoleRenderer {
   public:
    explicit Watching(FakeSerialLine& wire) : wire_(wire) {}
    void Render(const ScreenModel&) override { sentAtRender.push_back(wire_.sent.size()); }
    void Bell() override {}
    void Suspend() override {}
    void Resume() override {}
    std::vector<std::size_t> sentAtRender;

   private:
    FakeSerialLine& wire_;
  } console(wire());
  s.devices.renderer = &console;
  DrawScreen(s);
  WaitForInput(s, 1000);
  ASSERT_EQ(console.sentAtRender.size(), 1u);
  EXPECT_EQ(console.sentAtRender[0], wire().sent.size());
  EXPECT_GT(wire().sent.size(), 0u);
}

TEST_F(PortLine, ALineThatTakesNothingNeverHoldsTheDoorAndLosesNothing) {
  wire().writeRoom = 0;
  std::string expected;
  for (int text = 0; text < 3; ++text) {
    std::string piece;
    for (int i = 0; i < 9000; ++i) piece.push_back(static_cast<char>('a' + (i + text) % 26));
    PrintLiteral(s, piece);
    expected += piece;
  }
  EXPECT_EQ(clock.waitedMicros(), 0) << "the door never sat inside a send";
  EXPECT_EQ(top().Unsent(), expected.size());
  EXPECT_EQ(wire().sent, "");

  // The line moves again, a little at a time: the door's own waits hand on
  // the rest, in order.
  for (int wait = 0; wait < 100 && wire().sent.size() < expected.size(); ++wait) {
    wire().writeRoom = 700;
    WaitForInput(s, 1000);
  }
  EXPECT_EQ(wire().sent, expected);
  EXPECT_EQ(top().Unsent(), 0u);
}

TEST_F(PortLine, OverItsBoundTheCallersKeysWaitAndNothingIsLost) {
  wire().writeRoom = 0;
  wire().incoming = "12";
  std::string expected(kOutputBound, 'a');
  PrintLiteral(s, expected);
  EXPECT_EQ(GetKey(s), "1") << "up to the bound the caller's keys come in as ever";
  PrintLiteral(s, "bc");
  expected += "bc";
  for (int wait = 0; wait < 5; ++wait) EXPECT_EQ(GetKey(s), "") << "over it they wait";

  // The line takes a little: still over the bound, still no key.
  wire().writeRoom = 1;
  EXPECT_EQ(GetKey(s), "");
  // It takes the queue down to the bound: the key that waited comes in.
  wire().writeRoom = std::string::npos;
  std::string key;
  for (int wait = 0; wait < 5 && key.empty(); ++wait) key = GetKey(s);
  EXPECT_EQ(key, "2");
  EXPECT_EQ(wire().sent, expected);
}

// Prints do not ask the device for the carrier; the next wait finds the
// caller gone and the session ends as after a carrier loss.
void PortLine::ExpectLossSeenAtTheWait(void (*loseTheCaller)(FakeSerialLine&)) {
  for (int i = 0; i < 50; ++i) DoorPrint(s, "x", {});
  EXPECT_EQ(wire().statusReads, 0);
  EXPECT_EQ(wire().reads, 0);
  loseTheCaller(wire());
  DoorPrint(s, "y", {});  // not seen yet: nothing asked the device
  EXPECT_EQ(s.line.baudRate, 2400);
  EXPECT_TRUE(Ends([&] { GetKey(s); }));
  EXPECT_EQ(s.line.state, LineState::Lost);
  EXPECT_TRUE(LocalShows("Carrier Dropped..."));
}

TEST_F(PortLine, ADroppedCarrierIsSeenByTheNextWait) {
  ExpectLossSeenAtTheWait([](FakeSerialLine& w) { w.carrier = false; });
}

TEST_F(PortLine, AFarEndThatIsGoneIsFoundByTheWaitsRead) {
  ExpectLossSeenAtTheWait([](FakeSerialLine& w) { w.hungUp = true; });
}

struct DeadCase {
  const char* intent;
  std::size_t queued;        // bytes printed at the start
  double takesOneByteEvery;  // seconds; 0: the line takes nothing
  double watchFor;           // seconds
  double deadAfter;          // seconds; -1: never
  double pauseAt = -1;       // the door looks away for pauseFor (the sysop's shell)
  double pauseFor = 0;
};

TEST_F(PortLine, ALineThatTakesNothingForAMinuteIsDead) {
  const DeadCase cases[] = {
      {"takes nothing at all", 100, 0, 120, DeadLineWatch::kDeadAfterSeconds},
      {"a slow line that moves is alive", 30, 30, 600, -1},
      {"nothing to send: an idle caller is not a dead line", 0, 0, 600, -1},
      {"the time the door held the port for a shell is left out", 100, 0, 200, DeadLineWatch::kDeadAfterSeconds + 300,
       30, 300},
      {"over the bound, a line that trickles is dead", kOutputBound + 1000, 1, 120, DeadLineWatch::kDeadAfterSeconds},
      {"a slow line that gets under the bound again is alive", kOutputBound + 10, 1, 120, -1},
  };
  for (const DeadCase& c : cases) {
    DoorFixture::clock.AdvanceSeconds(1);
    LineStack stack;
    RemoteLine& watched = BuildPortLine(stack, *driver, 1, clock);
    wire().writeRoom = 0;
    watched.Send(std::string(c.queued, 'z'));
    watched.Flush();
    double start = clock.MonotonicSeconds(), lastByte = start, deadAt = -1;
    bool paused = false;
    while (clock.MonotonicSeconds() - start < c.watchFor + c.pauseFor && deadAt < 0) {
      clock.AdvanceSeconds(1);
      if (!paused && c.pauseAt >= 0 && clock.MonotonicSeconds() - start >= c.pauseAt) {
        clock.AdvanceSeconds(c.pauseFor);
        paused = true;
      }
      if (c.takesOneByteEvery > 0 && clock.MonotonicSeconds() - lastByte >= c.takesOneByteEvery) {
        wire().writeRoom = 1;
        lastByte = clock.MonotonicSeconds();
      }
      watched.Wake(0, 0);
      if (!watched.Carrier()) deadAt = clock.MonotonicSeconds() - start;
    }
    if (c.deadAfter < 0) {
      EXPECT_LT(deadAt, 0) << c.intent;
    } else {
      EXPECT_NEAR(deadAt, c.deadAfter, 2) << c.intent;
    }
    // Empty the ring for the next case.
    wire().writeRoom = std::string::npos;
    driver->Service();
  }
}

TEST_F(PortLine, TheClosingTextReachesTheCallerBeforeThePortGoesBack) {
  s.closing.color1 = 0;  // the standard closing text, with its pauses
  s.setup.bbsInterface = "LOCAL";
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  EXPECT_NE(wire().sent.find("Returning you to"), std::string::npos);
  EXPECT_FALSE(driver->IsOpen(1));
}

TEST_F(PortLine, ALineThatTakesNothingHoldsTheCloseOnlyBriefly) {
  wire().writeRoom = 0;
  s.closing.color1 = 0;
  s.setup.bbsInterface = "LOCAL";
  double start = clock.MonotonicSeconds();
  EXPECT_TRUE(Ends([&] { CloseDoor(s); }));
  // The closing's own three pauses, then a little while for the line.
  EXPECT_LT(clock.MonotonicSeconds() - start, 3 + 2 + 0.5);
  EXPECT_FALSE(driver->IsOpen(1));
}

}  // namespace
}  // namespace fenq::test
