#pragma once
// The generator of tests: values scripted by the test.
#include <deque>

#include "platform/random.h"

namespace fenq {

// Hands out scripted values, then repeats the last one (0 when none).
class FakeRandom final : public Random {
 public:
  void Push(float v) { values_.push_back(v); }
  float Next() override;
  void Seed(double seed) override {
    lastSeed = seed;
    ++seedCount;
  }
  double lastSeed = 0;
  int seedCount = 0;

 private:
  std::deque<float> values_;
  float last_ = 0;
};

}  // namespace fenq
