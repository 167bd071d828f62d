#pragma once
// A seedable uniform generator in [0, 1).
#include <cstdint>
#include <deque>
#include <random>

namespace fenq {

class Random {
 public:
  virtual ~Random() = default;
  virtual float Next() = 0;
  virtual void Seed(double seed) = 0;
};

class RealRandom final : public Random {
 public:
  float Next() override;
  void Seed(double seed) override;

 private:
  std::mt19937 engine_{12345u};
};

// Hands out scripted values, then repeats the last one (0 when none).
class FakeRandom final : public Random {
 public:
  void Push(float v) { values_.push_back(v); }
  float Next() override;
  void Seed(double seed) override { lastSeed = seed; ++seedCount; }
  double lastSeed = 0;
  int seedCount = 0;

 private:
  std::deque<float> values_;
  float last_ = 0;
};

}  // namespace fenq
