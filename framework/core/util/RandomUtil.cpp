#include "framework/core/util/RandomUtil.h"

#include <random>

namespace kiv {
namespace {

// Floats are k / 2^24 for k in 0..2^24: exactly representable, both ends reachable.
constexpr std::uint32_t kFloatSteps = 1u << 24;

std::int32_t g_seed = 0;

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

void RandomUtil::SetSeed(std::int32_t seed) {
  g_seed = seed;
  Generator().seed(static_cast<std::mt19937::result_type>(static_cast<std::uint32_t>(seed)));
}

std::int32_t RandomUtil::GetSeed() noexcept { return g_seed; }

float RandomUtil::Get() {
  std::uniform_int_distribution<std::uint32_t> steps(0, kFloatSteps);
  return static_cast<float>(steps(Generator())) / static_cast<float>(kFloatSteps);
}

float RandomUtil::Get(float max) { return GetRange(0.0f, max); }

bool RandomUtil::IsRate(float rate) { return rate <= Get(); }

std::int32_t RandomUtil::Get(std::int32_t max) { return GetRange(0, max); }

float RandomUtil::GetRange(float min, float max) {
  const float draw = Get();
  if (draw == 1.0f) return max;
  return min + (max - min) * draw;
}

std::int32_t RandomUtil::GetRange(std::int32_t min, std::int32_t max) {
  if (max <= min) return min;
  const std::int64_t span = static_cast<std::int64_t>(max) - min;
  std::uniform_int_distribution<std::int64_t> offset(0, span - 1);
  return static_cast<std::int32_t>(min + offset(Generator()));
}

}  // namespace kiv
