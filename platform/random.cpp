#include "platform/random.h"

#include <cmath>
#include <cstring>

namespace fenq {

float RealRandom::Next() {
  // 24 random bits: every value is exactly representable and below 1.
  return static_cast<float>(engine_() >> 8) / 16777216.0f;
}

void RealRandom::Seed(double seed) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof seed);
  std::memcpy(&bits, &seed, sizeof bits);
  std::seed_seq seq{static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
  engine_.seed(seq);
}

}  // namespace fenq
