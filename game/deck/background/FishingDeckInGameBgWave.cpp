/*
 * Moves a strip of wave sprites in steps driven by the view update, and shows or hides sprites to
 * match the step. UpdatePosition counts time, and UpdatePositionImplement turns the step number
 * into a position and a set of visible sprites. Initialize measures the strip and applies the
 * current step at once.
 */
#include "game/deck/background/FishingDeckInGameBgWave.h"

#include <algorithm>
#include <cmath>

#include "framework/core/update/KivUpdate.h"
#include "game/deck/FishingDeckConst.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace nerolu {

FishingDeckInGameBgWave::FishingDeckInGameBgWave(const FishingDeckInGameBgWave& other)
    : Cloneable(other), wavePosition(other.wavePosition) {
  for (const auto& link : other.waveSpriteArray)
    waveSpriteArray.push_back(kiv::ComponentLink<plat::Transform>::CopyFor(link, other));
}

void FishingDeckInGameBgWave::Subscribe() {
  // OnEnable and Initialize both call this, so a valid handle must stop a second subscription,
  // which would double the speed.
  if (_updateHandle.IsValid()) return;
  const std::weak_ptr<FishingDeckInGameBgWave> weak = std::static_pointer_cast<FishingDeckInGameBgWave>(SharedSelf());
  _updateHandle = kiv::KivUpdate::SubscribeMono(
      kiv::UpdatePriority::View,
      [weak](float dt) {
        if (const auto self = weak.lock()) self->UpdatePosition(dt);
      },
      this);
}

void FishingDeckInGameBgWave::OnEnable() { Subscribe(); }
void FishingDeckInGameBgWave::OnDisable() { kiv::KivUpdate::UnSubscribe(_updateHandle); }
void FishingDeckInGameBgWave::OnDestroy() { kiv::KivUpdate::UnSubscribe(_updateHandle); }

void FishingDeckInGameBgWave::UpdatePosition(float deltaTime) {
  _timer += deltaTime;
  if (_timer > MoveIntervalSec) {
    ++wavePosition;
    UpdatePositionImplement();
  }
}

void FishingDeckInGameBgWave::Initialize() {
  Subscribe();
  // Zero means not measured yet. Sprites at x = -2 and x = 6 give a step of 8.
  if (_moveDistance == 0.0f && waveSpriteArray.size() >= 2) {
    const auto a = waveSpriteArray[0].Get(*this);
    const auto b = waveSpriteArray[1].Get(*this);
    if (a && b) _moveDistance = std::fabs(a->localPosition().x - b->localPosition().x);
  }
  const glm::vec3 d = _initializePosition;
  // The start is recorded while it is still near zero. Once set, it stays, so a later Initialize
  // does not take an already shifted position as the origin.
  if (std::fabs(d.x) < 1e-5f && std::fabs(d.y) < 1e-5f && std::fabs(d.z) < 1e-5f)
    _initializePosition = transform().localPosition();
  UpdatePositionImplement();
}

void FishingDeckInGameBgWave::UpdatePositionImplement() {
  const auto n = static_cast<std::int32_t>(waveSpriteArray.size());
  constexpr std::int32_t maxPos = FishingDeckConst::InGameBgWaveMaxPos;
  // With 4 sprites and a maximum of 15, step 18 is the last and step 19 starts again at 0.
  if (wavePosition >= n + maxPos) wavePosition = 0;
  const std::int32_t p = wavePosition;
  transform().set_localPosition(
      {_initializePosition.x - _moveDistance * static_cast<float>(p), _initializePosition.y, _initializePosition.z});
  _timer = 0;
  auto show = [this](std::int32_t i, bool shown) {
    if (const auto t = waveSpriteArray[static_cast<std::size_t>(i)].Get(*this)) t->gameObject().SetActive(shown);
  };
  // With 4 sprites at step 16, sprites 2 and 3 are hidden; at step 18 the start index reaches 0
  // and the whole strip is gone.
  if (p >= maxPos) {
    for (std::int32_t i = std::max(0, n - (p - maxPos + 1)); i < n; ++i) show(i, false);
  } else if (p < n) {
    // With 4 sprites at step 1, indices 2 and 3 are shown. Steps between the sprite count and the
    // maximum change no visibility.
    for (std::int32_t i = 0; i < n; ++i) show(i, i >= n - p - 1);
  }
}

}  // namespace nerolu
