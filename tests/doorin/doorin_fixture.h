#pragma once
// A door session on fake devices for the input-side tests, with a scripted
// keyboard and the names the macros and the chat show.
#include "platform/keyboard.h"
#include "tests/support/door_test_session.h"

namespace fenq::test {

class DoorInFixture : public DoorTestSession {
 protected:
  DoorInFixture() {
    s.devices.keyboard = &keyboard;
    s.boardName = "FENQ Test BBS";
    s.userName = "JOHN SMITH";
    s.sysopName = "Ann Sysop";
  }

  // The closing text takes three seconds of its own; tests that time an end
  // leave it out.
  void NoClosingText() { s.closingColor1 = -1; }

  double Seconds() const { return clock.SecondsSinceMidnight(); }

  FakeKeyboard keyboard;
};

}  // namespace fenq::test
