#pragma once
// Scripted draws for the hit-sign and seagull tests: uniform values in [0, 1) handed out
// in order, in the ranges the rules draw in, counting how many were taken.

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/ingame/random/InGameSignDraws.h"

namespace nerolu::ingame_test {

/// Draws from a list of uniform values in [0, 1), counting how many were taken.
class ScriptedSignDraws final : public InGameSignDraws {
 public:
  explicit ScriptedSignDraws(std::vector<double> values = {}) : values_(std::move(values)) {}
  /// Appends values to hand out after the ones left.
  void Add(const std::vector<double>& values) { values_.insert(values_.end(), values.begin(), values.end()); }
  [[nodiscard]] float Percent() override { return static_cast<float>(100.0 * Next()); }
  [[nodiscard]] std::int32_t WholePercent() override { return static_cast<std::int32_t>(std::floor(100.0 * Next())); }
  [[nodiscard]] std::int32_t Half() override { return static_cast<std::int32_t>(std::floor(2.0 * Next())); }
  [[nodiscard]] std::int32_t FakeZavoType() override { return static_cast<std::int32_t>(std::floor(4.0 * Next())); }
  [[nodiscard]] int Taken() const noexcept { return taken_; }

 private:
  double Next() {
    if (static_cast<std::size_t>(taken_) >= values_.size()) throw std::out_of_range("no scripted draw left");
    return values_[static_cast<std::size_t>(taken_++)];
  }
  std::vector<double> values_;
  int taken_ = 0;
};


}  // namespace nerolu::ingame_test
