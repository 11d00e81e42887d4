#pragma once
// InGameSignDraws: the draws the hit-sign and seagull rules take, one call per draw, so
// a test can script them; InGameRandomSignDraws takes them from the page's seeded
// generator in the ranges the rules use.

#include <cstdint>
#include <memory>
#include <utility>

#include "game/ingame/state/InGameRandom.h"

namespace nerolu {

class InGameSignDraws {
 public:
  virtual ~InGameSignDraws() = default;
  /// A float in [0, 100].
  [[nodiscard]] virtual float Percent() = 0;
  /// An integer in [0, 100).
  [[nodiscard]] virtual std::int32_t WholePercent() = 0;
  /// An integer in [0, 2).
  [[nodiscard]] virtual std::int32_t Half() = 0;
  /// An integer in [0, 4): the zavo type of a fake sign (S, M, L or X).
  [[nodiscard]] virtual std::int32_t FakeZavoType() = 0;
};

class InGameRandomSignDraws final : public InGameSignDraws {
 public:
  explicit InGameRandomSignDraws(std::shared_ptr<InGameRandom> random) noexcept : random_(std::move(random)) {}
  [[nodiscard]] float Percent() override { return random_->Range(0.0f, 100.0f); }
  [[nodiscard]] std::int32_t WholePercent() override { return random_->Range(0, 100); }
  [[nodiscard]] std::int32_t Half() override { return random_->Range(0, 2); }
  [[nodiscard]] std::int32_t FakeZavoType() override { return random_->Range(0, 4); }

 private:
  std::shared_ptr<InGameRandom> random_;
};

}  // namespace nerolu
