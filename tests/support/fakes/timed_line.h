#pragma once
// A caller's line on a test's clock: each piece of bytes is handed over once
// the clock reaches its time (seconds since midnight), as a caller types
// them, and the carrier goes at the hang-up time, if one is set.
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "door/line/remote_line.h"
#include "platform/clock.h"

namespace fenq {

class TimedLine final : public RemoteLine {
 public:
  explicit TimedLine(const Clock& clock) : clock_(clock) {}
  void At(double secondsSinceMidnight, std::string bytes) { due_.push_back({secondsSinceMidnight, std::move(bytes)}); }
  void HangUpAt(double secondsSinceMidnight) { hangUpAt_ = secondsSinceMidnight; }
  // When the next piece or the hang-up falls due, for FakeClock::WakeWhenDue.
  double NextDue() const { return std::min(due_.empty() ? 1e9 : due_.front().first, hangUpAt_); }

  void Send(std::string_view bytes) override { sent.append(bytes); }
  bool Carrier() override { return clock_.SecondsSinceMidnight() < hangUpAt_; }
  int ReceiveCount() override {
    Release();
    return static_cast<int>(incoming_.size());
  }
  std::string Receive(int n) override {
    Release();
    std::string out = incoming_.substr(0, static_cast<std::size_t>(std::max(n, 0)));
    incoming_.erase(0, out.size());
    return out;
  }
  std::string sent;

 private:
  void Release() {
    while (!due_.empty() && clock_.SecondsSinceMidnight() >= due_.front().first) {
      incoming_ += due_.front().second;
      due_.erase(due_.begin());
    }
  }
  const Clock& clock_;
  std::vector<std::pair<double, std::string>> due_;
  std::string incoming_;
  double hangUpAt_ = std::numeric_limits<double>::infinity();
};

}  // namespace fenq
