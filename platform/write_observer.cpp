/*
 * Holds one observer for the whole program; the returned one lets a caller put it back.
 */
#include "platform/write_observer.h"

namespace fenq {

namespace {
WriteObserver gObserver = nullptr;
}

WriteObserver SetWriteObserver(WriteObserver observer) {
  WriteObserver before = gObserver;
  gObserver = observer;
  return before;
}

void ObserveWrite(WriteStep step) {
  if (gObserver) gObserver(step);
}

}  // namespace fenq
