// FishingDeckCell's swap motion: the local transforms of the land, tackle, bubble and spray
// parts, and the tweens that shrink a cell's parts and grow them back while two cells trade
// their contents.

#include <memory>
#include <optional>
#include <vector>

#include "game/deck/cell/FishingDeckCell.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Transform.h"
#include "platform/timeline/Tween.h"

namespace nerolu {

namespace {

// A missing part reads as this neutral transform, so the getters below return (1, 1, 1) and (0, 0,
// 0) instead of dereferencing null.
constexpr glm::vec3 UnitScale{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 ZeroPosition{0.0f, 0.0f, 0.0f};

glm::vec3 ScaleOf(const std::shared_ptr<plat::Transform>& part) { return part ? part->localScale() : UnitScale; }
glm::vec3 PositionOf(const std::shared_ptr<plat::Transform>& part) {
  return part ? part->localPosition() : ZeroPosition;
}

/// Tweens the part's local scale and, when given, its local position side by side on the
/// runner's default quadratic ease-out; completes when every tween has ended.
plat::Task<> TweenPart(std::shared_ptr<plat::Transform> part, glm::vec3 toScale, std::optional<glm::vec3> toPosition,
                       float duration, plat::CancellationToken token) {
  // A cell without this part completes at once, so a caller can await the tweens of several parts
  // without checking which ones exist.
  if (!part) co_return;
  // The setters capture this weak pointer, because a strong one would let a running tween keep the
  // part alive. Once the part is gone, lock() gives null and the step writes nothing.
  const std::weak_ptr<plat::Transform> weak = part;
  std::vector<std::shared_ptr<plat::Tween>> tweens;
  // The start value is read from the part as it stands when this line runs. A part left at scale
  // 0.4 by an earlier tween therefore grows from 0.4 towards its target and doesn't jump first.
  auto scale = plat::TweenRunner::To<glm::vec3>(
      [weak](const glm::vec3& v) {
        if (const auto t = weak.lock()) t->set_localScale(v);
      },
      part->localScale(), toScale, duration);
  scale->SetEase(&plat::TweenEase::OutQuad).SetLink(part);
  tweens.push_back(scale);
  // Without a target position no move tween is made, so a scale-only call never writes the
  // position.
  if (toPosition) {
    auto move = plat::TweenRunner::To<glm::vec3>(
        [weak](const glm::vec3& v) {
          if (const auto t = weak.lock()) t->set_localPosition(v);
        },
        part->localPosition(), *toPosition, duration);
    move->SetEase(&plat::TweenEase::OutQuad).SetLink(part);
    tweens.push_back(move);
  }
  // The parameter lives in the coroutine frame until the task ends, so it has to be released
  // before the await. Otherwise the frame itself would own the part for the whole duration and the
  // weak captures would gain nothing. Nothing below this line may use the part.
  part.reset();
  std::vector<plat::Task<>> waits;
  // Both waits get the same token, so one cancel reaches the scale and the move together.
  for (const auto& tween : tweens) waits.push_back(plat::TweenRunner::WaitForCompletionAsync(tween, token));
  tweens.clear();
  // A cancelled wait kills its own tween, so no tween is left running after a cancel.
  plat::Task<> all = plat::WhenAll(std::move(waits));
  co_await all;
}

}  // namespace

glm::vec3 FishingDeckCell::LandLocalScale() const { return ScaleOf(land.Get(*this)); }
// The setters skip a missing part without reporting it, so a value set on one isn't remembered:
// the getter still answers with the neutral transform.
void FishingDeckCell::SetLandLocalScale(const glm::vec3& scale) {
  if (const auto part = land.Get(*this)) part->set_localScale(scale);
}
// The land's position is only read here; its tween below changes the scale alone, so the land
// shrinks and grows in place.
glm::vec3 FishingDeckCell::LandLocalPosition() const { return PositionOf(land.Get(*this)); }

glm::vec3 FishingDeckCell::TackleLocalScale() const { return ScaleOf(tackle.Get(*this)); }
void FishingDeckCell::SetTackleLocalScale(const glm::vec3& scale) {
  if (const auto part = tackle.Get(*this)) part->set_localScale(scale);
}
glm::vec3 FishingDeckCell::TackleLocalPosition() const { return PositionOf(tackle.Get(*this)); }
void FishingDeckCell::SetTackleLocalPosition(const glm::vec3& position) {
  if (const auto part = tackle.Get(*this)) part->set_localPosition(position);
}

glm::vec3 FishingDeckCell::BubbleLocalScale() const { return ScaleOf(bubble.Get(*this)); }
void FishingDeckCell::SetBubbleLocalScale(const glm::vec3& scale) {
  if (const auto part = bubble.Get(*this)) part->set_localScale(scale);
}
glm::vec3 FishingDeckCell::BubbleLocalPosition() const { return PositionOf(bubble.Get(*this)); }
void FishingDeckCell::SetBubbleLocalPosition(const glm::vec3& position) {
  if (const auto part = bubble.Get(*this)) part->set_localPosition(position);
}

glm::vec3 FishingDeckCell::SprayLocalScale() const { return ScaleOf(spray.Get(*this)); }
void FishingDeckCell::SetSprayLocalScale(const glm::vec3& scale) {
  if (const auto part = spray.Get(*this)) part->set_localScale(scale);
}
glm::vec3 FishingDeckCell::SprayLocalPosition() const { return PositionOf(spray.Get(*this)); }
void FishingDeckCell::SetSprayLocalPosition(const glm::vec3& position) {
  if (const auto part = spray.Get(*this)) part->set_localPosition(position);
}

// This and the methods below are plain functions that return TweenPart's task. The part is looked
// up once, during the call, and the targets are copied into the coroutine, which keeps no
// reference to the cell.
plat::Task<> FishingDeckCell::AnimateLandScaleAsync(glm::vec3 toScale, float duration, plat::CancellationToken token) {
  return TweenPart(land.Get(*this), toScale, std::nullopt, duration, token);
}

plat::Task<> FishingDeckCell::AnimateTackleScaleAsync(glm::vec3 toScale, float duration,
                                                      plat::CancellationToken token) {
  return TweenPart(tackle.Get(*this), toScale, std::nullopt, duration, token);
}

// Passing a position makes TweenPart run a second tween with the same duration and easing, so the
// part arrives and reaches its size together.
plat::Task<> FishingDeckCell::AnimateTackleScaleAndPositionAsync(glm::vec3 toScale, glm::vec3 toLocalPosition,
                                                                 float duration, plat::CancellationToken token) {
  return TweenPart(tackle.Get(*this), toScale, toLocalPosition, duration, token);
}

plat::Task<> FishingDeckCell::AnimateBubbleScaleAndPositionAsync(glm::vec3 toScale, glm::vec3 toLocalPosition,
                                                                 float duration, plat::CancellationToken token) {
  return TweenPart(bubble.Get(*this), toScale, toLocalPosition, duration, token);
}

plat::Task<> FishingDeckCell::AnimateSprayScaleAndPositionAsync(glm::vec3 toScale, glm::vec3 toLocalPosition,
                                                                float duration, plat::CancellationToken token) {
  return TweenPart(spray.Get(*this), toScale, toLocalPosition, duration, token);
}

}  // namespace nerolu
