#pragma once
// Wave rows of the sea backgrounds: each row steps its rectangle diagonally, (134, 80)
// left and down per step, for r + maxPositionIndex steps of a pass, then starts the next
// pass from a new offset r × (134, 80) from its initial position, r drawn from
// 0..startPositionRange − 1. The asset-download row waits waveMoveIntervalSec × 1000 ms
// between steps, the in-game row waveMoveIntervalSec × WaveSpeedMilliSec ms, read afresh
// before every wait (scaled game time); every wait lasts at least one frame, so an
// interval of 0 steps once a frame. The loop ends with the owning background's token,
// the row's destruction or the loss of its rectangle.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/base/Color.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIPageBgWave : public plat::Cloneable<UIPageBgWave> {
 public:
  static constexpr glm::vec3 WaveStep{134.0f, 80.0f, 0.0f};

  /// The random draw of the start offsets: an integer from 0 to max − 1. The engine's
  /// seeded generator unless replaced (tests script it; null restores the default).
  static void SetRandomSource(std::function<std::int32_t(std::int32_t)> source);
  [[nodiscard]] static std::int32_t Random(std::int32_t max);

  UIPageBgWave() = default;
  UIPageBgWave(const UIPageBgWave& other);

  kiv::ComponentLink<plat::Transform> parentTransform;
  std::vector<kiv::ComponentLink<plat::Image>> waveRectArray;

  /// Sets the row up and starts its first pass (the move loop with it).
  void Initialize(std::int32_t startPositionRange, std::int32_t maxPositionIndex, std::int32_t waveMoveIntervalSec,
                  plat::CancellationToken cancelToken);
  /// Places the row at a new start; the first start also begins the move loop.
  void StartWave(bool isRestart);

  [[nodiscard]] std::int32_t CurrentWaveIndex() const noexcept { return _currentWaveIndex; }
  [[nodiscard]] std::int32_t CurrentMaxPositionIndex() const noexcept { return _currentMaxPositionIndex; }
  [[nodiscard]] const glm::vec3& OrgStartPosition() const noexcept { return _orgStartPosition; }
  [[nodiscard]] const glm::vec3& CurrentStartPosition() const noexcept { return _currentStartPosition; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  /// The wait before the next step, in milliseconds.
  [[nodiscard]] virtual std::int64_t MoveIntervalMilliSec() const;

  std::int32_t _waveMoveIntervalSec = 0;

 private:
  static plat::Task<> MoveAsync(std::weak_ptr<UIPageBgWave> self, plat::CancellationToken token);
  /// One step; false when the rectangle is gone.
  bool Step();

  std::int32_t _currentWaveIndex = 0;
  glm::vec3 _orgStartPosition{0.0f};
  glm::vec3 _currentStartPosition{0.0f};
  std::int32_t _startPositionRange = 0;
  std::int32_t _maxPositionIndex = 0;
  std::int32_t _currentMaxPositionIndex = 0;
  glm::vec3 _waveStep = WaveStep;
  plat::CancellationToken _cancelToken;
  kiv::OwnTaskScope tasks_;
};

/// The asset-download page's row: one step every waveMoveIntervalSec seconds.
class UIAssetDownloadPageBgWave : public plat::Cloneable<UIAssetDownloadPageBgWave, UIPageBgWave> {
 public:
  UIAssetDownloadPageBgWave() = default;
  UIAssetDownloadPageBgWave(const UIAssetDownloadPageBgWave& other) = default;
};

/// The in-game row: its pace is WaveSpeedMilliSec per interval second, and its images
/// take the wave colour.
class UIInGamePageBgWave : public plat::Cloneable<UIInGamePageBgWave, UIPageBgWave> {
 public:
  UIInGamePageBgWave() = default;
  UIInGamePageBgWave(const UIInGamePageBgWave& other) = default;

  /// Colours image i with the colour's red, green and blue and alpha 0.42 − 0.14 i, then
  /// sets the row up as the base does.
  void Initialize(std::int32_t startPositionRange, std::int32_t maxPositionIndex, std::int32_t waveMoveIntervalSec,
                  plat::CancellationToken cancelToken, const plat::Color& waveColor);

  [[nodiscard]] std::int32_t WaveSpeedMilliSec() const noexcept { return _waveSpeedMilliSec; }
  void SetWaveSpeedMilliSec(std::int32_t value) noexcept { _waveSpeedMilliSec = value; }

 protected:
  [[nodiscard]] std::int64_t MoveIntervalMilliSec() const override;

 private:
  std::int32_t _waveSpeedMilliSec = 1000;
};

}  // namespace nerolu
