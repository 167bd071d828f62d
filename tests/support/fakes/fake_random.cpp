/*
 * Next() moves each queued value into last_, which outlives the queue.
 */
#include "tests/support/fakes/fake_random.h"

namespace fenq {

float FakeRandom::Next() {
  if (!values_.empty()) {
    last_ = values_.front();
    values_.pop_front();
  }
  return last_;
}

}  // namespace fenq
