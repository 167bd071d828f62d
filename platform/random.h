/*
 * Separates drawing numbers from the Mersenne Twister that makes them.
 */
#pragma once
// A seedable uniform generator in [0, 1).
#include <cstdint>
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
  // The fixed seed repeats the same sequence each run until Seed is called.
  std::mt19937 engine_{12345u};
};

}  // namespace fenq
