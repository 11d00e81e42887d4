/*
 * Fits a balloon rectangle to its label and bobs it on a sine wave. Adjust keeps nothing between
 * calls, so it must run again after the text changes. The animation does keep state: a resting
 * position captured once, and the elapsed time that Update advances for Apply.
 */
#include "game/ui/card/shop/BonusBalloon.h"

#include <cmath>
#include <numbers>

#include "game/ui/card/base/CardSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/text/RichText.h"

namespace nerolu {

float BonusBalloonLayout::Adjust(const std::shared_ptr<plat::RectTransform>& balloon, const std::shared_ptr<UIText>& text, float maxWidth,
                                 float iconWidth, float iconTextMargin, float verticalPadding, float minHeight) {
  if (!balloon || !balloon->IsAlive() || !text || !text->IsAlive()) return 0.0f;
  const auto label = text->Text();
  if (!label || !label->IsAlive()) return 0.0f;
  auto row = std::shared_ptr<plat::HorizontalLayoutGroup>();
  for (int i = 0; i < balloon->childCount() && !row; ++i)
    row = balloon->GetChild(i).gameObject().GetComponentInChildren<plat::HorizontalLayoutGroup>(true);
  if (!row) return 0.0f;
  row->spacing = iconTextMargin;
  // With paddings of 20 on both sides, an icon of 96 and a gap of 20, fixed is 156; a maximum of
  // 850 then leaves 694 for the text.
  const float fixed = row->paddingLeft + iconWidth + iconTextMargin + row->paddingRight;
  const float room = maxWidth - fixed;
  const float preferred = std::ceil(label->preferredWidth());
  const float width = preferred < room ? preferred : room;
  auto& labelRect = *label->rectTransform();
  labelRect.sizeDelta.x = width;
  // Asked for at the final width, so a label cut down to the room reports its wrapped height.
  float height = 2.0f * verticalPadding + std::ceil(label->GetPreferredValues(width).y);
  if (height < minHeight) height = minHeight;
  balloon->sizeDelta = {fixed + width, height};
  // The pivot splits the height around the anchored position: at y 30, height 100 and pivot 0.5
  // the bottom edge is -20, so 20 is returned.
  const float bottom = balloon->anchoredPosition.y - height * balloon->pivot.y;
  return bottom > 0.0f ? 0.0f : -bottom;
}

BonusBalloonAnimation::BonusBalloonAnimation(const BonusBalloonAnimation& other)
    : Cloneable(other), target(card::CopyLink(other.target, other)), amplitude(other.amplitude), period(other.period) {}

std::shared_ptr<plat::RectTransform> BonusBalloonAnimation::Target() const {
  if (const auto set = target.Get(*this)) return set;
  return std::dynamic_pointer_cast<plat::RectTransform>(gameObject().GetComponent<plat::Transform>());
}

void BonusBalloonAnimation::OnEnable() {
  const auto rect = Target();
  // A second capture after re-enabling could take a bobbed position as the rest and let the
  // balloon drift.
  if (rect && !_captured) {
    _basePosition = rect->anchoredPosition;
    _captured = true;
  }
  _elapsed = 0.0f;
  Apply();
}

void BonusBalloonAnimation::Update() {
  _elapsed += plat::Time::deltaTime();
  Apply();
}

void BonusBalloonAnimation::Apply() {
  const auto rect = Target();
  if (!rect || period <= 0.0f) return;
  const float phase = 2.0f * std::numbers::pi_v<float> * _elapsed / period;
  rect->anchoredPosition = {_basePosition.x, _basePosition.y + amplitude * std::sin(phase)};
}

void BonusBalloonAnimation::OnDisable() {
  const auto rect = Target();
  if (_captured && rect && rect->IsAlive()) rect->anchoredPosition = _basePosition;
}

}  // namespace nerolu
