/*
 * Passes a line's traffic through the telnet filter, escaping output on its way down and stripping
 * commands from input.
 */
#include "door/line/telnet_line.h"

#include "platform/clock.h"

namespace fenq {

TelnetLine::TelnetLine(RemoteLine& inner, bool negotiate, const Clock& clock) : LineFilter(inner), clock_(clock) {
  // Goes to inner directly, because this class's Send would double each IAC and spoil the
  // commands.
  if (negotiate) inner.Send(filter_.Start());
}

void TelnetLine::Send(std::string_view bytes) { inner().Send(TelnetEncode(bytes)); }

std::string TelnetLine::FilterInput(std::string_view burst) {
  TelnetFilter::Decoded d = filter_.Take(burst, clock_.MonotonicSeconds());
  // Commands, never doubled: straight to the line below.
  if (!d.replies.empty()) inner().Send(d.replies);
  return std::move(d.keys);
}

}  // namespace fenq
