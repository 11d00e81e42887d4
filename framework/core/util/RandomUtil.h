#pragma once
// RandomUtil: the seeded random numbers used everywhere, drawn from one process-wide
// generator (main thread only). Float draws include both ends of their range; integer
// draws exclude the upper end.

#include <cstdint>

namespace kiv {

class RandomUtil {
 public:
  /// Stores the seed and restarts the generator from it.
  static void SetSeed(std::int32_t seed);
  /// The seed last given to SetSeed; 0 before the first.
  [[nodiscard]] static std::int32_t GetSeed() noexcept;

  /// A float from 0 to 1, both included.
  [[nodiscard]] static float Get();
  /// A float from 0 to max, both included.
  [[nodiscard]] static float Get(float max);
  /// True when `rate` is at most a float drawn from 0 to 1: true with probability
  /// 1 - rate (always for 0; for 1 only when the draw is exactly 1).
  [[nodiscard]] static bool IsRate(float rate);
  /// An integer from 0 included to max excluded; 0 when max is 0 or less.
  [[nodiscard]] static std::int32_t Get(std::int32_t max);
  /// A float from min to max, both included.
  [[nodiscard]] static float GetRange(float min, float max);
  /// An integer from min included to max excluded; min when max is not above min.
  [[nodiscard]] static std::int32_t GetRange(std::int32_t min, std::int32_t max);
};

}  // namespace kiv
