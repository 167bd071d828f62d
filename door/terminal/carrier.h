#pragma once
// The caller's carrier and the host's signals, in one place. Both are read
// from state the door's waits keep current: the line's carrier as it last
// saw it (a hang-up, end of file or an I/O error on the line, the modem's
// DCD where the port has one, a dead line) and the flag the SIGHUP/SIGTERM
// handler sets. Checking costs no system call, so every send may check.
#include "door/record/door_session.h"

namespace fenq {

// 1 if the carrier is present (always 1 in a local session), else 0.
int CarrierDetect(DoorSession& s);
// The carrier check of every send in a remote session: the carrier-loss
// steps without it (or once SIGHUP or SIGTERM has come). Does nothing when
// local.
void CheckCarrier(DoorSession& s);
// The carrier-loss steps: the line becomes Lost (the closing and its
// "Carrier Dropped..." stay local), then EndRequest CarrierLost. signal:
// the host's SIGHUP or SIGTERM that stands for the loss, 0 for the line's own.
[[noreturn]] void CarrierLoss(DoorSession& s, int signal = 0);
// A SIGHUP or SIGTERM that has come ends the session as a lost carrier does,
// local sessions too (once: not once the line is lost already).
void CheckSignals(DoorSession& s);

}  // namespace fenq
