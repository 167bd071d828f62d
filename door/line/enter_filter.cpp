/*
 * Drops a single LF or NUL right after a CR, even across reads: a CR at 5.00 s swallows a LF at
 * 5.05 s.
 */
#include "door/line/enter_filter.h"

#include "platform/clock.h"

namespace fenq {

std::string EnterFilter::FilterInput(std::string_view burst) {
  double now = clock_.MonotonicSeconds();
  bool afterCr = crAt_ >= 0 && now - crAt_ <= kBurstGapSeconds;
  std::string out;
  out.reserve(burst.size());
  for (char c : burst) {
    if (afterCr && (c == '\n' || c == '\0')) {
      afterCr = false;
      continue;
    }
    afterCr = c == '\r';
    out.push_back(c);
  }
  // A burst that does not end in CR clears the earlier time.
  crAt_ = !burst.empty() && burst.back() == '\r' ? now : -1;
  return out;
}

}  // namespace fenq
