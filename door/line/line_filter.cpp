#include "door/line/line_filter.h"

#include <algorithm>

namespace fenq {

namespace {
constexpr std::size_t kHeldAtMost = 8192;
}  // namespace

void LineFilter::Pull() {
  if (ready_.size() >= kHeldAtMost) return;
  int waiting = inner_.ReceiveCount();
  if (waiting <= 0) return;
  int take = std::min(waiting, static_cast<int>(kHeldAtMost - ready_.size()));
  ready_ += FilterInput(inner_.Receive(take));
}

int LineFilter::ReceiveCount() {
  Pull();
  return static_cast<int>(ready_.size());
}

std::string LineFilter::Receive(int n) {
  Pull();
  std::size_t take = std::min(ready_.size(), n < 0 ? std::size_t{0} : static_cast<std::size_t>(n));
  std::string out = ready_.substr(0, take);
  ready_.erase(0, take);
  return out;
}

// While this stage holds all it will take, the line below is not polled for
// input: its bytes wait there, and the door's wait does not wake for them
// again and again.
int LineFilter::fd() const { return ready_.size() >= kHeldAtMost ? -1 : inner_.fd(); }

void LineFilter::Wake(short readEvents, short writeEvents) {
  inner_.Wake(readEvents, writeEvents);
  Pull();
}

}  // namespace fenq
