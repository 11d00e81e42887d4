#pragma once
// FishingDeckInGameBgWave: a strip of wave sprites on the in-game background that steps
// once a second while active: with n sprites and step p, p = 0 shows only the last
// sprite and each step reveals one more towards the first; from step 15 the last p - 14
// sprites hide, and step n + 15 wraps to 0. The strip moves left by the distance of its
// first two sprites per step once Initialize has measured it.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/core/util/Handle.h"
#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"

namespace nerolu {

class FishingDeckInGameBgWave : public plat::Cloneable<FishingDeckInGameBgWave> {
 public:
  static constexpr float MoveIntervalSec = 1.0f;

  FishingDeckInGameBgWave() = default;
  FishingDeckInGameBgWave(const FishingDeckInGameBgWave& other);

  std::int32_t wavePosition = 0;
  std::vector<kiv::ComponentLink<plat::Transform>> waveSpriteArray;

  void Initialize();
  void UpdatePosition(float deltaTime);
  void UpdatePositionImplement();
  [[nodiscard]] bool IsSubscribed() const noexcept { return _updateHandle.IsValid(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  float _moveDistance = 0;
  kiv::Handle _updateHandle;
  float _timer = 0;
  glm::vec3 _initializePosition{0.0f};
};

}  // namespace nerolu
