#pragma once
// A door session on fake devices for the input-side tests, with a scripted
// keyboard and the names the macros and the chat show.
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/console/keyboard.h"
#include "tests/support/door_test_session.h"
#include "tests/support/fakes/fake_keyboard.h"

namespace fenq::test {

// Hands out each key only once the clock has reached its time.
class TimedKeyboard final : public Keyboard {
 public:
  explicit TimedKeyboard(const Clock& clock) : clock_(clock) {}
  void At(double secondsSinceMidnight, std::string key) { keys_.push_back({secondsSinceMidnight, std::move(key)}); }
  std::string PollKey() override {
    if (keys_.empty() || clock_.SecondsSinceMidnight() < keys_.front().first) return "";
    std::string k = keys_.front().second;
    keys_.erase(keys_.begin());
    return k;
  }
  bool empty() const { return keys_.empty(); }

 private:
  const Clock& clock_;
  std::vector<std::pair<double, std::string>> keys_;
};

class DoorInFixture : public DoorTestSession {
 protected:
  DoorInFixture() {
    s.devices.keyboard = &keyboard;
    s.setup.boardName = "FENQ Test BBS";
    s.caller.userName = "JOHN SMITH";
    s.setup.sysopName = "Ann Sysop";
  }

  // The closing text takes three seconds of its own; tests that time an end
  // leave it out.
  void NoClosingText() { s.closing.color1 = -1; }

  double Seconds() const { return clock.SecondsSinceMidnight(); }

  FakeKeyboard keyboard;
};

}  // namespace fenq::test
