/*
 * Turns a dropped line or a pending signal into the end of the session, both by way of
 * CarrierLoss.
 */
#include "door/terminal/carrier.h"

#include "door/record/session_end.h"
#include "door/terminal/remote_io.h"
#include "platform/signal_events.h"

namespace fenq {

int CarrierDetect(DoorSession& s) {
  if (!IsRemote(s)) return 1;
  return RemoteCarrier(s) ? 1 : 0;
}

void CheckSignals(DoorSession& s) {
  if (s.devices.signals && s.line.state != LineState::Lost && s.devices.signals->Pending())
    CarrierLoss(s, s.devices.signals->LastSignal());
}

void CheckCarrier(DoorSession& s) {
  if (!IsRemote(s)) return;
  // Signals come first, so that a loss they cause is recorded with its signal number and not as 0.
  CheckSignals(s);
  if (CarrierDetect(s) == 0) CarrierLoss(s);
}

void CarrierLoss(DoorSession& s, int signal) {
  // Everything from here on, the closing text too, stays local.
  s.line.state = LineState::Lost;
  s.line.lostSignal = signal;
  RequestEnd(EndReason::CarrierLost);
}

}  // namespace fenq
