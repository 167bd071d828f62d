// The @X walk on arbitrary bytes: printing and measuring a text never reads
// out of bounds, and both screens stay consistent whatever the codes say.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "door/record/door_session.h"
#include "door/record/session_end.h"
#include "door/terminal/output.h"
#include "platform/clock.h"
#include "platform/console/keyboard.h"
#include "platform/console/screen_model.h"
#include "platform/random.h"
#include "tests/support/fakes/fake_clock.h"
#include "tests/support/fakes/fake_keyboard.h"
#include "tests/support/fakes/fake_line.h"
#include "tests/support/fakes/fake_random.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fenq;
  FakeClock clock(LocalTime{2024, 3, 9, 10, 0, 0, 0});
  FakeRandom random;
  ScreenModel screen;
  FakeKeyboard keyboard;
  FakeLine line;
  screen.DefineWindow(1, 1, 1, 22, 80);
  screen.DefineWindow(2, 23, 1, 25, 80);
  DoorSession s;
  s.devices.clock = &clock;
  s.devices.random = &random;
  s.devices.screen = &screen;
  s.devices.keyboard = &keyboard;
  s.devices.line = &line;
  s.setup.statusMode = 1;
  s.term.currentWindow = 1;
  s.line.state = LineState::Remote;
  s.line.baudRate = 2400;
  s.line.comPort = 1;
  s.caller.graphicsMode = Graphics::Ansi;
  s.setup.bbsInterface = "LOCAL";
  s.term.singleKeyLength = -1;
  s.term.inactivitySeconds = 300;
  s.time.endMinute = 24 * 60;
  s.closing.color1 = -1;
  s.caller.userName = "TEST CALLER";
  s.caller.firstName = "TEST";
  for (int c = 1; c <= 255; ++c) s.term.allowedChars.push_back(static_cast<char>(c));
  keyboard.Type("ynyn");  // answers for the prompt macros a text may call up

  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    StripColorCodes(s, text);
    PrintCoded(s, text);
  } catch (const EndRequest&) {
    // a prompt left unanswered ends the session; that is a normal end
  }
  return 0;
}
