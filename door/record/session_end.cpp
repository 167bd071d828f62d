/*
 * Turns an end reason into log words, and throws the request that unwinds to the runner.
 */
#include "door/record/session_end.h"

namespace fenq {

std::string_view EndWords(EndReason reason) {
  switch (reason) {
    case EndReason::CarrierLost: return "carrier lost";
    case EndReason::TimeUp: return "time up";
    case EndReason::Inactivity: return "inactivity";
    case EndReason::SentBack: return "sent back by the sysop";
    case EndReason::StartupFailed: return "start-up failed";
    // Shares the return below, which also serves a value outside the enum.
    case EndReason::CallerLeft: break;
  }
  return "the caller left";
}

void RequestEnd(EndReason reason, std::string message) { throw EndRequest{reason, std::move(message)}; }

}  // namespace fenq
