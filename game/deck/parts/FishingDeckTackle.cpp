/*
 * Drives the tackle's skeleton and its local transform. Waking records the animation state
 * together with the resting position and scale, which SetDefaultOffset puts back after a
 * SetOffset. Playback and bone lookups fetch the skeleton through its link on each call, whereas
 * the captured state changes only when SetAnimationState runs again.
 */
#include "game/deck/parts/FishingDeckTackle.h"

#include "platform/engine/Transform.h"

namespace nerolu {

FishingDeckTackle::FishingDeckTackle(const FishingDeckTackle& other)
    : plat::Cloneable<FishingDeckTackle>(other),
      tackleAnimation(other.tackleAnimation),
      tackleSprite(other.tackleSprite),
      _transAnimation(other._transAnimation),
      deckSettings(other.deckSettings) {}

void FishingDeckTackle::Awake() {
  SetAnimationState();
  // Recorded at wake, so an offset applied before that becomes the default.
  _defaultPosition = transform().localPosition();
  _defaultScale = transform().localScale();
}

void FishingDeckTackle::SetAnimationState() {
  const auto animation = tackleAnimation.Get(*this);
  _spineAnimationState = animation ? animation->AnimationState() : nullptr;
}

void FishingDeckTackle::SetDefaultOffset() { SetOffset(_defaultPosition, _defaultScale); }

void FishingDeckTackle::SetOffset(const glm::vec3& offset, const glm::vec3& scale) {
  transform().set_localPosition(offset);
  transform().set_localScale(scale);
}

void FishingDeckTackle::PlayTackleAnimation(TackleAnimKind animKind, bool isLoop, float startPercent,
                                            float mixDuration) {
  const auto animation = tackleAnimation.Get(*this);
  if (!animation) return;
  plat::SkeletonTrackEntry* entry = animation->AnimationState()->SetAnimation(0, TackleAnimKindName(animKind), isLoop);
  if (entry == nullptr) return;
  entry->mixDuration = mixDuration;
  // The fraction is turned into track time: with an animationEnd of 2 and a startPercent of 0.25,
  // playback begins at 0.5.
  entry->trackTime = entry->animationEnd * startPercent;
}

glm::vec3 FishingDeckTackle::GetTackleBonePosition(std::string_view boneName) const {
  const auto animation = tackleAnimation.Get(*this);
  if (!animation) return glm::vec3(0.0f);
  return animation->BoneWorldPosition(boneName).value_or(glm::vec3(0.0f));
}

}  // namespace nerolu
