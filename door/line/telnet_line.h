#pragma once
// The telnet stage of the line stack (door/line/line_stages.h): the line
// below carries telnet. What the caller sends passes the telnet filter
// (door/line/telnet_filter.h), so only the caller's data reaches the door,
// with Enter as one CR; the client's requests are answered through the line
// below. What the door sends has every 255 doubled as it is queued, so the
// stage adds no write of its own: answers and proposals leave with the
// door's next output, when it next waits.
#include <string>
#include <string_view>

#include "door/line/line_filter.h"
#include "door/line/telnet_filter.h"

namespace fenq {

class Clock;

class TelnetLine final : public LineFilter {
 public:
  // With negotiate, the door's proposals (character mode) are queued at
  // once, ahead of anything the door sends. clock times the client's
  // requests, for the loop guard of the answers.
  TelnetLine(RemoteLine& inner, bool negotiate, const Clock& clock);

  void Send(std::string_view bytes) override;

 protected:
  std::string FilterInput(std::string_view burst) override;

 private:
  TelnetFilter filter_;
  const Clock& clock_;
};

}  // namespace fenq
