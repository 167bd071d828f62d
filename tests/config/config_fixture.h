#pragma once
// The utility on fake devices: a scripted keyboard, a fake clock and the
// screen model, with FQ.CFG and Node.cfg in a folder of the test's own.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "config/config_state.h"
#include "config/text_screen.h"
#include "platform/clock.h"
#include "platform/console/keyboard.h"
#include "platform/console/screen_model.h"
#include "tests/support/fakes/fake_clock.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {

// Thrown when a script has run out, so that a loop that never returns by
// itself (the menu) ends the test.
struct ScriptEnded {};

// Keys handed out one per poll. An empty key is a poll that finds nothing;
// a step runs when it is reached (to look at the screen mid-way) and takes
// no poll of its own. Once the script is spent, polls find nothing, and
// after a generous number of them the script ends.
class ScriptKeyboard final : public Keyboard {
 public:
  ScriptKeyboard& Key(std::string k) {
    script_.emplace_back(std::move(k));
    return *this;
  }
  ScriptKeyboard& Type(std::string_view text) {
    for (char c : text) Key(std::string(1, c));
    return *this;
  }
  ScriptKeyboard& Empty(int polls) {
    for (int i = 0; i < polls; ++i) Key("");
    return *this;
  }
  ScriptKeyboard& Then(std::function<void()> step) {
    script_.emplace_back(std::move(step));
    return *this;
  }
  std::string PollKey() override {
    ++polls_;
    while (!script_.empty()) {
      auto item = std::move(script_.front());
      script_.pop_front();
      if (auto* step = std::get_if<std::function<void()>>(&item)) {
        (*step)();
        continue;
      }
      return std::get<std::string>(item);
    }
    if (++idle_ > 2000) throw ScriptEnded{};
    return "";
  }
  bool spent() const { return script_.empty(); }
  int polls() const { return polls_; }

 private:
  std::deque<std::variant<std::string, std::function<void()>>> script_;
  int polls_ = 0;
  int idle_ = 0;
};

inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kBackspace = "\b";
inline const std::string kUp = ExtendedKey(scan::Up);
inline const std::string kDown = ExtendedKey(scan::Down);
inline const std::string kLeft = ExtendedKey(scan::Left);
inline const std::string kRight = ExtendedKey(scan::Right);

class ConfigFixture : public ::testing::Test {
 protected:
  ConfigFixture() : state({&clock, &keys, &model, nullptr}, dir.path()) {}
  // Every scripted key and check was reached.
  void TearDown() override { EXPECT_TRUE(keys.spent()) << "the script was not played to its end"; }

  // A key for the menu: every menu pass drops the first poll, and the
  // sweep's first step does not poll, so the key comes on the pass's second
  // poll.
  ConfigFixture& MenuKey(const std::string& k) {
    keys.Key("").Key(k);
    return *this;
  }

  // The cells of row from column on, compared with text and attribute.
  ::testing::AssertionResult CellsAre(int row, int column, std::string_view text, std::uint8_t attr) const {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const Cell& cell = model.At(row, column + static_cast<int>(i));
      if (cell.ch != static_cast<std::uint8_t>(text[i]) || cell.attr != attr)
        return ::testing::AssertionFailure()
               << "row " << row << " column " << column + static_cast<int>(i) << ": char " << int(cell.ch) << " attr 0x"
               << std::hex << int(cell.attr) << ", wanted char " << std::dec << int(static_cast<std::uint8_t>(text[i]))
               << " attr 0x" << std::hex << int(attr);
    }
    return ::testing::AssertionSuccess();
  }
  std::string Text(int row, int from = 1, int to = 80) const { return model.RowText(row, from, to); }
  std::uint8_t AttrAt(int row, int column) const { return model.At(row, column).attr; }

  TempDir dir;
  FakeClock clock;
  ScriptKeyboard keys;
  ScreenModel model;
  ConfigState state;
};

// Attribute bytes of the pairs the utility uses.
constexpr std::uint8_t A(int foreground, int background) { return CellAttribute(foreground, background); }
inline const std::uint8_t kHighlight = A(1, 15);

}  // namespace fenq::test
