#pragma once
// A door session on fake devices: an 80 x 25 screen model with the two
// windows of the game's layout, a scripted keyboard, a fake clock and a fake
// caller's line. Remote() turns it into a remote session on the fake line.
#include <gtest/gtest.h>

#include <string>

#include "door/door_session.h"
#include "door/fake_line.h"
#include "platform/clock.h"
#include "platform/console_renderer.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/screen_model.h"
#include "tests/support/vt_screen.h"

namespace fenq::test {

class FakeRenderer final : public ConsoleRenderer {
 public:
  void Render(const ScreenModel&) override { ++renders; }
  void Bell() override { ++bells; }
  void Suspend() override {}
  void Resume() override {}
  int renders = 0;
  int bells = 0;
};

class DoorFixture : public ::testing::Test {
 protected:
  DoorFixture() : clock(LocalTime{2024, 3, 9, 10, 0, 0, 0}) {
    s.devices.clock = &clock;
    s.devices.random = &random;
    s.devices.screen = &screen;
    s.devices.keyboard = &keyboard;
    s.statusMode = 1;
    // The windows as the door's start-up sets them for the game.
    screen.DefineWindow(1, 1, 1, 22, 80);
    screen.DefineWindow(2, 23, 1, 25, 80);
    screen.SelectWindow(1);
    s.currentWindow = 1;
    s.baudRate = 1;
    s.graphicsMode = 1;
    s.bbsInterface = "LOCAL";
    s.inputColor = 11;
    s.inactivitySeconds = 300;
    s.singleKeyLength = -1;
    for (int c = 1; c <= 255; ++c) s.allowedChars.push_back(static_cast<char>(c));
    s.endMinute = 10 * 60 + 45;  // 45 minutes left at 10:00
    s.entryTime = "10:00";
  }

  // A remote session at 2400 bit/s on the fake line.
  void Remote() {
    s.baudRate = 2400;
    s.comPort = 1;
    s.devices.line = &line;
  }

  // Text of the local row, trailing blanks removed.
  std::string LocalRow(int row) const {
    std::string text = screen.RowText(row);
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  // The caller's screen after the bytes sent so far.
  VtScreen CallerScreen() const {
    VtScreen vt(25, 80, VtScreen::Encoding::Cp437, true);
    vt.Feed(line.sent);
    return vt;
  }

  FakeClock clock;
  FakeRandom random;
  ScreenModel screen;
  FakeKeyboard keyboard;
  FakeLine line;
  DoorSession s;
};

constexpr std::string_view kEsc = "\x1b";

inline std::string Sgr(std::string_view params) { return std::string(kEsc) + "[" + std::string(params) + "m"; }

}  // namespace fenq::test
