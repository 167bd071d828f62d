#pragma once
// A caller's line for tests: scripted incoming bytes, recorded outgoing ones
// and a carrier switch.
#include <algorithm>
#include <string>
#include <string_view>

#include "door/line/remote_line.h"

namespace fenq {

class FakeLine final : public RemoteLine {
 public:
  void Send(std::string_view bytes) override {
    ++sendCount;
    sent.append(bytes);
  }
  bool Carrier() override {
    ++carrierChecks;
    return carrier;
  }
  int ReceiveCount() override { return static_cast<int>(incoming.size()); }
  std::string Receive(int n) override {
    std::size_t take = std::min<std::size_t>(incoming.size(), n < 0 ? 0 : static_cast<std::size_t>(n));
    std::string out = incoming.substr(0, take);
    incoming.erase(0, take);
    return out;
  }
  // Takes what was sent so far, so a test can look at one step at a time.
  std::string TakeSent() {
    std::string out;
    out.swap(sent);
    return out;
  }

  std::string incoming;  // bytes the caller has typed, not yet read
  std::string sent;      // bytes the door has sent
  bool carrier = true;
  int carrierChecks = 0;
  int sendCount = 0;
};

}  // namespace fenq
