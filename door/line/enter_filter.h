#pragma once
// Enter as one key on every line. Telnet clients, terminals in newline mode
// and hosts that pass telnet's end of line along send Enter as CR LF or as
// CR NUL; the door takes CR alone as Enter, so the second byte would be a
// key of its own (a question answered twice). A LF or NUL that follows a CR
// in the same burst is dropped. A burst is what arrives together: the bytes
// of one read, and the next read when it comes within a few character times
// (a slow serial line delivers the two bytes one at a time).
#include <string>
#include <string_view>

#include "door/line/line_filter.h"

namespace fenq {

class Clock;

class EnterFilter final : public LineFilter {
 public:
  // Bytes that come within this long of a CR belong to its burst: more than
  // two characters at 300 bit/s, far less than any two keys typed by hand.
  static constexpr double kBurstGapSeconds = 0.1;

  EnterFilter(RemoteLine& inner, const Clock& clock) : LineFilter(inner), clock_(clock) {}

 protected:
  std::string FilterInput(std::string_view burst) override;

 private:
  const Clock& clock_;
  double crAt_ = -1;  // when a burst ended in a CR (monotonic seconds), -1 otherwise
};

}  // namespace fenq
