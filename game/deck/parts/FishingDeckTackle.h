#pragma once
// FishingDeckTackle: the tackle of a deck cell. It holds the tackle's skeletal animation
// (replaced by the cell when it builds a new one), the thumbnail sprite shown outside the
// game and the clip player that moves the tackle. The in-game presentation plays skeleton
// animations on track 0, moves the tackle and reads bone positions through it.

#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "game/deck/FishingDeckConst.h"
#include "platform/engine/Component.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/ui/animation/ClipAnimation.h"

namespace nerolu {

class FishingDeckSettings;

class FishingDeckTackle : public plat::Cloneable<FishingDeckTackle> {
 public:
  FishingDeckTackle() = default;
  /// A clone links the same parts; its captured state and defaults come at its own wake.
  FishingDeckTackle(const FishingDeckTackle& other);

  kiv::ComponentLink<plat::SkeletonRenderer> tackleAnimation;
  kiv::ComponentLink<plat::SpriteRenderer> tackleSprite;
  kiv::ComponentLink<plat::ClipAnimation> _transAnimation;
  std::shared_ptr<const FishingDeckSettings> deckSettings;

  /// The animation state captured from the skeletal animation (null without one).
  [[nodiscard]] const std::shared_ptr<plat::SkeletonAnimationState>& TackleAnimation() const noexcept {
    return _spineAnimationState;
  }
  /// The clip player that moves the tackle (null when none is linked).
  [[nodiscard]] std::shared_ptr<plat::ClipAnimation> TransAnimation() const { return _transAnimation.Get(*this); }

  /// Captures the animation state of the current skeletal animation.
  void SetAnimationState();
  /// Puts back the local position and scale recorded at wake-up.
  void SetDefaultOffset();
  void SetOffset(const glm::vec3& offset, const glm::vec3& scale);
  [[nodiscard]] const glm::vec3& DefaultPosition() const noexcept { return _defaultPosition; }
  [[nodiscard]] const glm::vec3& DefaultScale() const noexcept { return _defaultScale; }

  /// Starts `animKind`'s animation on track 0 of the current skeletal animation, looping
  /// when `isLoop`, mixed in over `mixDuration`, from `startPercent` of its duration.
  /// Nothing without a skeletal animation or when it lacks that animation.
  void PlayTackleAnimation(TackleAnimKind animKind, bool isLoop, float startPercent, float mixDuration);
  /// The bone's world position through the animation object's transform; the zero vector
  /// without a skeleton or such a bone.
  [[nodiscard]] glm::vec3 GetTackleBonePosition(std::string_view boneName) const;

 protected:
  void Awake() override;

 private:
  std::shared_ptr<plat::SkeletonAnimationState> _spineAnimationState;
  glm::vec3 _defaultPosition{0.0f};
  glm::vec3 _defaultScale{1.0f};
};

}  // namespace nerolu
