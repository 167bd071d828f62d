// A caller's side that takes nothing (type-ahead, a modem holding CTS, a
// terminal that stopped reading): the door keeps serving the local side.
// The console shows each screen at once, the time-out bar grows every
// second, the sysop's keys work, the caller's own keys still come in, and
// the time limit still ends the session. Nothing is written to the caller
// meanwhile and nothing of it is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "door/line/back_pressure.h"
#include "door/line/dead_line_watch.h"
#include "door/line/line_stack.h"
#include "game/main_menu.h"
#include "game/title_screen.h"
#include "platform/serial/serial_driver.h"
#include "tests/game/game_fixture.h"
#include "tests/support/fakes/fake_serial_device.h"

namespace fenq::test {
namespace {

// What the console showed, each time it was drawn.
class ConsoleCamera final : public ConsoleRenderer {
 public:
  explicit ConsoleCamera(const Clock& clock) : clock_(clock) {}
  void Render(const ScreenModel& screen) override {
    if (onRender) onRender();
    std::string text;
    for (int row = 1; row <= ScreenModel::kRows; ++row) text += screen.RowText(row) + "\n";
    shots.push_back({clock_.SecondsSinceMidnight(), text});
  }
  void Bell() override {}
  void Suspend() override {}
  void Resume() override {}

  // When the console first showed text at or after a time, -1 if never.
  double FirstShown(std::string_view text, double from = 0) const {
    for (const Shot& s : shots)
      if (s.at >= from && s.text.find(text) != std::string::npos) return s.at;
    return -1;
  }
  struct Shot {
    double at;
    std::string text;
  };
  std::vector<Shot> shots;
  std::function<void()> onRender;  // run at each drawing, before it

 private:
  const Clock& clock_;
};

class BackedUpLine : public GameFixture {
 protected:
  BackedUpLine() : console(clock) {
    auto ports = std::make_unique<FakeSerialPorts>();
    ports_ = ports.get();
    driver = std::make_unique<SerialDriver>(std::move(ports));
    EXPECT_EQ(driver->SerialOpen(1, 2400, 0, 1, 8), 0);
    s.devices.serial = driver.get();
    s.devices.line = &BuildPortLine(lines, *driver, 1, clock);
    s.devices.renderer = &console;
    wire().writeRoom = 0;  // the caller's side takes nothing from the start
    WriteQuestions({MakeQuestion("What?", 1)});
  }
  FakeSerialLine& wire() { return ports_->line(1); }
  static double At(double second) { return 10 * 3600 + second; }
  bool RunsToTheEnd() {
    return Ends([&] {
      RunTitleScreen(s);
      RunMainMenu(s, g);
    });
  }

  ConsoleCamera console;
  std::unique_ptr<SerialDriver> driver;
  LineStack lines;

 private:
  FakeSerialPorts* ports_;
};

TEST_F(BackedUpLine, TheLocalSideKeepsGoing) {
  keyboard.At(10, 0, 1.5, " ");  // the sysop past the title
  keyboard.At(10, 0, 2.5, "2");  // and into a game
  // The caller's answer comes in over the line that takes nothing.
  keyboard.At(10, 0, 10.5, "", [&] { wire().incoming += "1"; });
  keyboard.At(10, 0, 16.5, "Q");
  keyboard.At(10, 0, 18.5, ExtendedKey(scan::F3));  // at the table's pause
  keyboard.At(10, 0, 19.5, ExtendedKey(scan::F8));
  EXPECT_TRUE(RunsToTheEnd());
  EXPECT_TRUE(keyboard.empty());

  double question = console.FirstShown("Time-Out Bar");
  ASSERT_GE(question, 0);
  EXPECT_LT(question - At(2.5), 1) << "the question screen at once";
  double verdict = console.FirstShown("-= CORRECT =-");
  ASSERT_GE(verdict, 0) << "the caller's key was taken";
  EXPECT_LT(verdict - At(10.5), 1) << "the verdict within a second of the key";

  // The bar grew on the console second by second while the question stood.
  int lastBlocks = -1, steps = 0;
  for (const ConsoleCamera::Shot& shot : console.shots) {
    if (shot.at < question || shot.at >= verdict) continue;
    int blocks = 0;
    for (char c : shot.text) blocks += c == '\xDB';
    if (blocks > lastBlocks) ++steps;
    lastBlocks = blocks;
  }
  EXPECT_GE(steps, 6) << "a block for every second from 3 to 10";

  EXPECT_GE(console.FirstShown("Top-Ten Scores"), At(16.5));
  double toggled = console.FirstShown("(P)", At(18.5));
  ASSERT_GE(toggled, 0) << "F3 at the pause shows on the status line";
  EXPECT_LT(toggled - At(18.5), 1);
  EXPECT_GE(console.FirstShown("Sysop requested you return", At(19.5)), 0);

  EXPECT_EQ(wire().sent, "") << "the line took nothing";
  EXPECT_NE(s.devices.line->Unsent(), 0u) << "and the output still waits for it";
}

TEST_F(BackedUpLine, ACallerWhoAsksForTheTableOverAndOverIsHeldAtTheBound) {
  std::vector<std::pair<std::string, int>> full;
  for (int rank = 0; rank < 10; ++rank) full.emplace_back(std::string(40, static_cast<char>('A' + rank)), 100 - rank);
  WriteScores(full);        // some 1 KB a table
  std::string flood = " ";  // past the title
  for (int i = 0; i < 20000; ++i) flood += "1 ";
  wire().incoming = flood;
  keyboard.At(11, 0, 0, " ");  // the sysop does nothing
  std::size_t mostQueued = 0;
  console.onRender = [&] { mostQueued = std::max(mostQueued, s.devices.line->Unsent()); };
  EXPECT_TRUE(RunsToTheEnd());
  EXPECT_LE(mostQueued, kOutputBound + 2048) << "no more than a table past the bound";
  EXPECT_GT(mostQueued, kOutputBound);
  EXPECT_TRUE(LocalShows("Carrier Dropped...")) << "the line, held for a minute, is a dead line";
  EXPECT_NEAR(clock.SecondsSinceMidnight(), At(DeadLineWatch::kDeadAfterSeconds), 2);
  EXPECT_EQ(wire().sent, "");
}

TEST_F(BackedUpLine, TheTimeLimitStillEndsTheSession) {
  clock.SetTimeOfDay(10, 0, 30);
  s.time.endMinute = 10 * 60 + 1;  // up at 10:01, 30 seconds from now
  keyboard.At(11, 0, 0, " ");      // nobody comes
  EXPECT_TRUE(RunsToTheEnd());
  double up = console.FirstShown("Sorry, but your time is up!");
  ASSERT_GE(up, 0);
  EXPECT_NEAR(up, At(60), 1);
  EXPECT_EQ(wire().sent, "");
}

}  // namespace
}  // namespace fenq::test
