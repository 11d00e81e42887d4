#pragma once
// InGameRandom: the seeded generator of one in-game page, reseeded when the game opens
// and shared by the systems that draw (hit signs, seagulls, adverts). Integer draws lie in
// [min, max) (min when max is not above it), float draws in [min, max]. Main thread only.

#include <cstdint>
#include <cmath>
#include <random>

namespace nerolu {

class InGameRandom {
 public:
  explicit InGameRandom(std::int32_t seed = 0) { Reseed(seed); }
  void Reseed(std::int32_t seed) {
    seed_ = seed;
    engine_.seed(static_cast<std::uint32_t>(seed));
  }
  [[nodiscard]] std::int32_t Seed() const noexcept { return seed_; }
  [[nodiscard]] std::int32_t Range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<std::int32_t>(min, max - 1)(engine_);
  }
  [[nodiscard]] float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(engine_);
  }

 private:
  std::int32_t seed_ = 0;
  std::mt19937 engine_;
};

}  // namespace nerolu
