/*
 * Shows a durability value on a row of heart images, at once or eased from an earlier value. Both
 * SetHp overloads cancel the running animation first, then either draw directly or start
 * AnimateAsync in tasks_. AnimateAsync waits until the object is switched on and feeds each eased
 * value to SetHpImplement, where all drawing happens. _self and weak pointers let the pending work
 * notice that the heart has gone.
 */
#include "game/ui/card/status/UITackleHp.h"

#include <cmath>

#include "framework/core/ease/ClampValue.h"
#include "framework/core/util/Kiv.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Format.h"

namespace nerolu {

// Pushing the links in source order keeps heart i paired with overlay i. The cancel source, the
// task scope and _self are not copied, so a copy starts with no animation running.
UITackleHp::UITackleHp(const UITackleHp& other)
    : Cloneable(other),
      hpStageSpriteArray(other.hpStageSpriteArray),
      easeType(other.easeType),
      addAnimFade(other.addAnimFade),
      animationPlayer(kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.animationPlayer, other)) {
  for (const auto& link : other.hpImageArray) hpImageArray.push_back(kiv::ComponentLink<plat::Image>::CopyFor(link, other));
  for (const auto& link : other.hpStageImageArray)
    hpStageImageArray.push_back(kiv::ComponentLink<plat::Image>::CopyFor(link, other));
}

// Upper bounds are inclusive: 2.25 gives stage 0 and 2.3 gives stage 1. NaN and infinity fail the
// first test and give none.
std::optional<std::int32_t> UITackleHp::StageOf(float hp) noexcept {
  const float fraction = hp - std::floor(hp);
  if (!(fraction > 0.0f)) return std::nullopt;
  if (fraction <= 0.25f) return 0;
  if (fraction <= 0.5f) return 1;
  if (fraction <= 0.75f) return 2;
  if (fraction < 1.0f) return 3;
  // Reached when rounding lifts the fraction to 1, as for a tiny negative value: -1e-9 minus its
  // floor of -1 is 1.0f.
  return std::nullopt;
}

void UITackleHp::SetHpImplement(float hp, bool isBroken, bool isPlayHeartAnimation) {
  _isShowHpStageImage = false;
  // Cut towards zero, kept within the hearts' range so that a huge value stays defined.
  const float truncated = std::trunc(hp);
  // 2.3 gives 2, 5 gives 5 and 7.2 gives 6. NaN and values of -1 or less give -1, which fills no
  // heart and matches no index, so no clip plays either.
  const std::int32_t filled = !(truncated > -1.0f) ? -1 : (truncated > static_cast<float>(kHeartCount) ? kHeartCount + 1
                                                                                                        : static_cast<std::int32_t>(truncated));
  const plat::Color filledColor = Style::GetImageColor(kiv::Kiv::H(isBroken ? "BrokenHpColor" : "HpColor"));
  const plat::Color blankColor = Style::GetImageColor(kiv::Kiv::H("HpBlankColor"));
  for (std::int32_t i = 0; i < kHeartCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const auto heart = index < hpImageArray.size() ? hpImageArray[index].Get(*this) : nullptr;
    // A heart without a live image is skipped whole, its overlay and clip included.
    if (!heart || !heart->IsAlive()) continue;
    heart->set_color(i < filled ? filledColor : blankColor);
    if (index >= hpStageImageArray.size()) continue;
    const auto overlay = hpStageImageArray[index].Get(*this);
    // Each overlay is switched off before the choice below, or going from 2.3 to 3.3 would leave
    // the third heart's overlay on beside the fourth's.
    if (overlay && overlay->IsAlive()) overlay->gameObject().SetActive(false);
    // The first heart not fully covered takes the partial picture: at 2.3 that is index 2, since 3
    // > 2.3. The flag keeps later hearts, which pass the same comparison, from getting one too.
    if (static_cast<float>(i + 1) > hp && !_isShowHpStageImage) {
      if (const auto stage = StageOf(hp); stage && overlay && overlay->IsAlive()) {
        const auto sprite = static_cast<std::size_t>(*stage);
        if (sprite < hpStageSpriteArray.size()) overlay->set_spriteName(hpStageSpriteArray[sprite]);
        overlay->set_color(filledColor);
        overlay->gameObject().SetActive(true);
        _isShowHpStageImage = true;
      }
    }
    // At 2.3 this plays "Hp3". With all five hearts filled no index matches and no clip plays.
    if (isPlayHeartAnimation && i == filled) {
      if (const auto player = animationPlayer.Get(*this))
        player->CrossFade(plat::Format("Hp{0}", i + 1), addAnimFade);
    }
  }
}

void UITackleHp::OnSetHp(float hp, bool isBroken) { SetHpImplement(hp, isBroken, true); }

// Reports true for a heart that is gone, or before the first animated SetHp, so that a wait on
// this ends instead of polling a dead object; AnimateAsync then checks for life itself.
bool UITackleHp::CheckActiveSelf() const {
  const auto self = _self.lock();
  if (!self || !self->IsAlive()) return true;
  return gameObject().activeSelf();
}

void UITackleHp::SetHp(float hpValue, bool isPlayAnimation, bool isBroken) {
  if (isPlayAnimation) {
    // The second argument must be a float: 0.0f selects the overload that animates from a starting
    // value, while a bool would call this one again.
    SetHp(hpValue, 0.0f, isBroken);
    return;
  }
  // Cancelled before drawing, so that a later animation step does not overwrite the value just
  // shown.
  if (_animCancelTokenSource) _animCancelTokenSource->Cancel();
  SetHpImplement(hpValue, isBroken, false);
}

void UITackleHp::SetHp(float hpValue, float preHpValue, bool isBroken) {
  _self = WeakSelfOf(*this);
  if (_animCancelTokenSource) _animCancelTokenSource->Cancel();
  // A cancelled source stays cancelled, so each run needs a new one. The old one is cancelled
  // first because replacing it alone would not stop its run.
  _animCancelTokenSource.emplace();
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UITackleHp> self, plat::CancellationToken scope, plat::CancellationToken anim,
                                 float hpValue, float preHpValue, bool isBroken) -> plat::Task<> {
                                // Either token ends the run: the scope's, or the one a newer SetHp
                                // cancels. The lambda captures nothing and takes its data as
                                // parameters, which the coroutine frame keeps across suspension.
                                auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, anim});
                                plat::Task<> run = self->AnimateAsync(hpValue, preHpValue, isBroken, linked.Token());
                                co_await run;
                              }),
               _animCancelTokenSource->Token(), hpValue, preHpValue, isBroken);
}

plat::Task<> UITackleHp::AnimateAsync(float hpValue, float preHpValue, bool isBroken, plat::CancellationToken token) {
  const auto weak = WeakSelfOf(*this);
  if (!CheckActiveSelf()) {
    const UITackleHp* heart = this;
    // The expiry test comes first, so the raw pointer is used only while the heart exists.
    co_await plat::WaitUntil([&weak, &heart] { return weak.expired() || heart->CheckActiveSelf(); }, token);
  }
  const auto self = weak.lock();
  if (!self || !self->IsAlive() || _self.expired()) co_return;
  plat::Task<> ease = kiv::ClampValue::AddValueWidthEaseAsync(
      preHpValue, hpValue, AnimationSeconds, easeType,
      [weak, isBroken](float value) {
        if (const auto heart = weak.lock(); heart && heart->IsAlive()) heart->SetHpImplement(value, isBroken, true);
      },
      token);
  co_await ease;
  // Draws the exact target after the easing, this time without starting a heart clip.
  if (self->IsAlive()) self->SetHpImplement(hpValue, isBroken, false);
}

// Cancels the current animation, then disposes of the scope that holds its task.
void UITackleHp::OnDestroy() {
  if (_animCancelTokenSource) _animCancelTokenSource->Cancel();
  tasks_.Dispose();
}

}  // namespace nerolu
