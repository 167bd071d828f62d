// A caller who stops typing at one of the game's waits for a key (the title
// screen, the main menu, a question) or runs out of time there. Each of these
// waits checks the time limit and the inactivity limit itself, with their
// usual messages and the usual closing. Hosts often write fake time limits
// (256 or 15,300 minutes), so the inactivity limit is what frees their node.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/game_fixture.h"

#include "door/session/close_door.h"
#include "game/main_menu.h"
#include "game/title_screen.h"

namespace fenq::test {
namespace {

constexpr const char* kKeyboardExpired = "Sorry, but your keyboard time has expired!";
constexpr const char* kTimeUp = "Sorry, but your time is up!";

struct IdleCase {
  const char* intent;
  float grantedMinutes;                              // from 10:00
  std::vector<std::pair<double, std::string>> keys;  // seconds after 10:00
  double messageAt;                                  // seconds after 10:00
  const char* message;
};

TEST(IdleCallers, EveryWaitForAKeyEndsTheSessionInOrder) {
  const IdleCase cases[] = {
      {"nobody at the title screen, a host's 15,300 minutes", 15300, {}, 300, kKeyboardExpired},
      {"a 256-minute grant changes nothing", 256, {}, 300, kKeyboardExpired},
      {"the menu counts from the title's key", 15300, {{100.5, " "}}, 400, kKeyboardExpired},
      {"a question round nobody answers", 15300, {{10.5, " "}, {20.5, "2"}}, 320, kKeyboardExpired},
      {"the time runs out at the menu", 3, {{10.5, " "}}, 180, kTimeUp},
  };
  for (const IdleCase& c : cases) {
    SCOPED_TRACE(c.intent);
    struct Run : GameFixture {
      void TestBody() override {}
      using GameFixture::clock;
      using GameFixture::g;
      using GameFixture::keyboard;
      using GameFixture::line;
      using GameFixture::LocalShows;
      using GameFixture::s;
      using GameFixture::screen;
      using GameFixture::WriteQuestions;
    } t;
    t.WriteQuestions({MakeQuestion("What?", 1)});
    t.s.time.endMinute = 600 + c.grantedMinutes;
    for (const auto& [at, key] : c.keys) t.keyboard.At(10, 0, at, key);
    t.keyboard.At(11, 0, 0, "Q");  // long after the end: a script never runs dry here
    bool ended = false;
    try {
      RunTitleScreen(t.s);
      RunMainMenu(t.s, t.g);
    } catch (const EndRequest& end) {
      CloseSession(t.s, end);
      ended = true;
    }
    ASSERT_TRUE(ended);
    std::size_t at = t.line.sent.find(c.message);
    ASSERT_NE(at, std::string::npos) << "the caller is told";
    // On the console too, where it may wrap past the prompt before it.
    std::string console;
    for (int row = 1; row <= 22; ++row) console += t.screen.RowText(row);
    EXPECT_NE(console.find(c.message), std::string::npos);
    EXPECT_TRUE(t.LocalShows("Closing Door . . . Click!")) << "the usual closing";
    EXPECT_EQ(t.keyboard.taken.size(), c.keys.size());
    // The closing takes its three seconds after the message.
    double shownAt = t.clock.SecondsSinceMidnight() - 3 - 10 * 3600;
    EXPECT_NEAR(shownAt, c.messageAt, 1.5);
    if (c.message == kTimeUp) {
      EXPECT_NE(t.line.sent.find("You have 1 minute remaining."), std::string::npos) << "warned at the menu too";
    }
  }
}

}  // namespace
}  // namespace fenq::test
