#pragma once
// A door session on fake devices, as the door's start-up leaves a LOCAL
// session for the game: the two windows on an 80 x 25 screen model, a fake
// clock that waits by moving on, and a fake caller's line that Remote()
// switches to. The keyboard is the fixture's own (a scripted one or a
// FakeKeyboard), set into s.devices.keyboard by the fixture.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "door/record/door_session.h"
#include "door/record/session_end.h"
#include "door/session/close_door.h"
#include "door/sysop/sysop_console.h"
#include "platform/clock.h"
#include "platform/console/console_renderer.h"
#include "platform/console/screen_model.h"
#include "platform/random.h"
#include "tests/support/fakes/fake_clock.h"
#include "tests/support/fakes/fake_keyboard.h"
#include "tests/support/fakes/fake_line.h"
#include "tests/support/fakes/fake_random.h"
#include "tests/support/vt_screen.h"

namespace fenq::test {

// Records what the door asks of the console.
class RecordingRenderer final : public ConsoleRenderer {
 public:
  void Render(const ScreenModel&) override { ++renders; }
  void Bell() override { ++bells; }
  void Suspend() override { calls += "S"; }
  void Resume() override { calls += "R"; }
  int renders = 0;
  int bells = 0;
  std::string calls;
};

class DoorTestSession : public ::testing::Test {
 protected:
  DoorTestSession() : clock(LocalTime{2024, 3, 9, 10, 0, 0, 0}) {
    s.devices.clock = &clock;
    s.devices.random = &random;
    s.devices.screen = &screen;
    s.devices.sysop = &sysop;
    s.setup.statusMode = 1;
    screen.DefineWindow(1, 1, 1, 22, 80);
    screen.DefineWindow(2, 23, 1, 25, 80);
    screen.SelectWindow(1);
    s.term.currentWindow = 1;
    s.line.state = LineState::Local;
    s.caller.graphicsMode = Graphics::Ansi;
    s.setup.bbsInterface = "LOCAL";
    s.term.inputColor = 11;
    s.term.inactivitySeconds = 300;
    s.term.singleKeyLength = -1;
    for (int c = 1; c <= 255; ++c) s.term.allowedChars.push_back(static_cast<char>(c));
    s.time.endMinute = 10 * 60 + 45;  // 45 minutes left at 10:00
    s.time.entryTime = "10:00";
  }

  // A remote session at 2400 bit/s on the fake line.
  void Remote() {
    s.line.state = LineState::Remote;
    s.line.baudRate = 2400;
    s.line.comPort = 1;
    s.line.comName = "COM1:";
    s.devices.line = &line;
  }

  // Runs f, which must end the session, and then the door's closing for
  // the end it raised (ended holds it, closed what the closing returned);
  // false when f returned instead.
  template <typename F>
  bool Ends(F f) {
    try {
      f();
    } catch (const EndRequest& request) {
      ended = request;
      closed = CloseSession(s, request);
      return true;
    }
    return false;
  }

  // Text of a local row, trailing blanks removed.
  std::string LocalRow(int row) const {
    std::string text = screen.RowText(row);
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  // The main window's rows, trailing blanks removed, joined with '\n'.
  std::string LocalText() const {
    std::string out;
    for (int row = 1; row <= 22; ++row) out += LocalRow(row) + "\n";
    return out;
  }

  bool LocalShows(std::string_view text) const { return LocalText().find(text) != std::string::npos; }

  // What the caller's terminal shows from the bytes sent so far.
  VtScreen CallerScreen() const {
    VtScreen vt(25, 80, VtScreen::Encoding::Cp437, true);
    vt.Feed(line.sent);
    return vt;
  }

  std::string CallerRow(int row) const {
    std::string text = CallerScreen().Row(row);
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  FakeClock clock;
  FakeRandom random;
  ScreenModel screen;
  FakeLine line;
  SysopConsole sysop;
  DoorSession s;
  EndRequest ended;
  std::string closed;
};

inline std::string Sgr(std::string_view params) { return "\x1b[" + std::string(params) + "m"; }

}  // namespace fenq::test
