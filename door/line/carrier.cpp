/*
 * Ends the session when the caller is gone: a pending host signal or a missing carrier leads to
 * CarrierLoss, which makes the session local before CloseDoor runs.
 */
#include "door/line/carrier.h"

#include "door/line/remote_io.h"
#include "door/session/close_door.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "platform/signal_events.h"

namespace fenq {

int CarrierDetect(DoorSession& s) {
  if (!IsRemote(s)) return 1;
  return RemoteCarrier(s) ? 1 : 0;
}

void CheckSignals(DoorSession& s) {
  // carrierLost is already 1 while CloseDoor runs, so a signal checked then does not start the
  // closing again.
  if (s.devices.signals && s.carrierLost == 0 && s.devices.signals->Pending()) CarrierLoss(s);
}

void CheckCarrier(DoorSession& s) {
  if (!IsRemote(s)) return;
  CheckSignals(s);
  if (CarrierDetect(s) == 0) CarrierLoss(s);
  s.carrierLost = 0;
}

void CarrierLoss(DoorSession& s) {
  LocalColor(s, 12, 0);
  LocalPrint(s, "", 1);
  LocalPrint(s, "Carrier Dropped...", 1);
  s.carrierLost = 1;
  s.lineLost = true;
  s.baudRate = 1;  // everything from here on, the closing text too, stays local
  CloseDoor(s);
}

}  // namespace fenq
