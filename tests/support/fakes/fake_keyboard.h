#pragma once
// The local keyboard of tests: keys typed by the test, handed out one a poll.
#include <deque>
#include <string>
#include <string_view>

#include "platform/console/keyboard.h"

namespace fenq {

class FakeKeyboard final : public Keyboard {
 public:
  void Type(std::string_view text) {
    for (char c : text) keys_.emplace_back(1, c);
  }
  void Press(std::string key) { keys_.push_back(std::move(key)); }
  std::string PollKey() override {
    if (keys_.empty()) return "";
    std::string k = keys_.front();
    keys_.pop_front();
    return k;
  }
  bool empty() const { return keys_.empty(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace fenq
