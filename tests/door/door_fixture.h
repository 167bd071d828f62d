#pragma once
// A door session on fake devices with a FakeKeyboard; Remote() turns it
// into a remote session on the fake line.
#include "platform/console/keyboard.h"
#include "tests/support/door_test_session.h"
#include "tests/support/fakes/fake_keyboard.h"

namespace fenq::test {

using FakeRenderer = RecordingRenderer;

class DoorFixture : public DoorTestSession {
 protected:
  DoorFixture() { s.devices.keyboard = &keyboard; }
  FakeKeyboard keyboard;
};

constexpr std::string_view kEsc = "\x1b";

}  // namespace fenq::test
