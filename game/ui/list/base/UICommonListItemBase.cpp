/*
 * Drives a list row's visibility and its entry clip. Awake makes the row transparent, and both
 * enabling the row and binding it to an item restart the clip through PlayEntryAnimation. The
 * loading flag is separate from the object's active state: it decides whether SetActiveIfLoaded
 * may switch the row on.
 */
#include "game/ui/list/base/UICommonListItemBase.h"

#include "game/ui/list/base/CommonListUtil.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

UICommonListItemBase::UICommonListItemBase(const UICommonListItemBase& other)
    : kiv::ViewBase(other), simpleAnimation(kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.simpleAnimation, other)) {}

void UICommonListItemBase::Awake() {
  kiv::ViewBase::Awake();
  if (const auto player = simpleAnimation.Get(*this)) player->set_animatorEnabled(false);
  const auto group = gameObject().GetComponent<plat::CanvasGroup>();
  _canvasGroup = group;
  // The group is remembered weakly, and rows without one skip the alpha steps here and later.
  if (group) group->set_alpha(0.0f);
}

void UICommonListItemBase::OnEnable() {
  kiv::ViewBase::OnEnable();
  PlayEntryAnimation();
}

// Both end at once, so they make no coroutine frame (a row is rebound at every scrolled row).
plat::Task<> UICommonListItemBase::UpdateItemData(std::any, std::shared_ptr<plat::Component>, plat::CancellationToken) {
  // This is no coroutine, so an exception would otherwise leave at the call itself; the catch
  // hands it over in the returned task, where awaiting code expects it.
  try {
    gameObject().SetActive(true);
    // Called explicitly so that a row rebound while already on also replays its entry for the new
    // item.
    PlayEntryAnimation();
  } catch (...) {
    return plat::Task<>::FromException(std::current_exception());
  }
  return plat::Task<>::CompletedTask();
}

plat::Task<> UICommonListItemBase::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

void UICommonListItemBase::StartLoading() {
  // While this is set, SetActiveIfLoaded does nothing, so only EndLoading or a binding through
  // UpdateItemData turns the object on again.
  _isLoading = true;
  gameObject().SetActive(false);
}

void UICommonListItemBase::EndLoading() {
  _isLoading = false;
  gameObject().SetActive(true);
}

void UICommonListItemBase::SetActiveIfLoaded() {
  if (!_isLoading) gameObject().SetActive(true);
}

void UICommonListItemBase::Hide() {
  if (const auto group = _canvasGroup.lock()) group->set_alpha(0.0f);
  if (const auto player = simpleAnimation.Get(*this)) player->Stop();
  gameObject().SetActive(false);
}

void UICommonListItemBase::EnableAnimatorIfNeeded() {
  if (const auto player = simpleAnimation.Get(*this); player && !player->animatorEnabled()) player->set_animatorEnabled(true);
}

void UICommonListItemBase::ResetCanvasAlpha() {
  if (const auto group = _canvasGroup.lock()) group->set_alpha(0.0f);
}

void UICommonListItemBase::PlayEntryAnimation() {
  const auto player = simpleAnimation.Get(*this);
  if (!player) return;
  EnableAnimatorIfNeeded();
  // The clip is stopped and the alpha cleared before Play, so a row that had already faded in for
  // its last item starts invisible again.
  player->Stop();
  ResetCanvasAlpha();
  player->Play(EntryState, true, true);
  if (CommonListUtil::IsListAnimationForceEnd()) {
    // Normalized time runs from 0 to 1, so 1 puts the clip at its end. It is set after Play, which
    // restarts the clip.
    if (auto* entry = player->GetState(EntryState)) entry->set_normalizedTime(1.0f);
  }
}

}  // namespace nerolu
