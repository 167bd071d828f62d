#pragma once
// What waits for the caller has a bound. The door's output is queued for the
// line, and a caller's side that takes nothing makes the queue grow; a
// caller who reads nothing but keeps typing (each "1" draws the top-ten
// table) or keeps sending telnet requests (each answered) would grow it
// without end. So while more than kOutputBound bytes wait, this stage, at the
// top of the line's stack, takes none of the caller's input: the door sees no
// key and does not poll the line for more, the bytes stay in the kernel, and
// the pty's or TCP's own flow control stops the caller's side. Nothing is
// dropped: once the line has taken the queue back under the bound, the keys
// come in as they were typed. The line's end is still watched meanwhile
// (RemoteLine::endFd), and a line that stays over the bound is the dead-line
// watch's (door/line/dead_line_watch.h).
#include <cstddef>
#include <string>

#include "door/line/line_filter.h"

namespace fenq {

// Far above a screen, or the few screens a caller types ahead for; a door
// that holds this much for a caller holds it for no one who reads.
inline constexpr std::size_t kOutputBound = 64 * 1024;

class BackPressure final : public LineFilter {
 public:
  explicit BackPressure(RemoteLine& inner) : LineFilter(inner) {}

  int ReceiveCount() override { return Held() ? 0 : LineFilter::ReceiveCount(); }
  std::string Receive(int n) override { return Held() ? std::string() : LineFilter::Receive(n); }
  int fd() const override { return Held() ? -1 : LineFilter::fd(); }

  // True while the caller's input is held back.
  bool Held() const { return Unsent() > kOutputBound; }
};

}  // namespace fenq
