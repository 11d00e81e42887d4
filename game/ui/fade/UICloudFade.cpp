/*
 * Puts an optional count-down in front of the timeline fade's uncover. The view model arrives
 * through Inject, a copy or the setter, InitializeFadeAsync binds it, and CountDownAsync reads its
 * settings at the start of each uncover, so a count changed in between is picked up without
 * binding again. FadeInAsync awaits the whole count before it hands over to the base.
 */
#include "game/ui/fade/UICloudFade.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

template <class T>
void CloudFadeLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  // A missing key or a value that is not a string leaves the link as it was.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

// Links are rebuilt through CopyFor with their former owner, while the view model is shared with
// the original. The count in use is not copied, so a clone starts at 0.
UICloudFade::UICloudFade(const UICloudFade& other)
    : Cloneable(other),
      countAnimationPlayer(kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.countAnimationPlayer, other)),
      countNumText(kiv::ComponentLink<plat::Text>::CopyFor(other.countNumText, other)),
      countBgNumText(kiv::ComponentLink<plat::Text>::CopyFor(other.countBgNumText, other)),
      viewModel_(other.viewModel_) {}

void UICloudFade::Inject(plat::di::IObjectResolver& resolver) { viewModel_ = resolver.TryResolve<UICloudFadeViewModel>(); }

void UICloudFade::ReadTemplateFields(UICloudFade& fade, const nlohmann::json& j) {
  kiv::UITimeLineFadeBase::ReadTemplateFields(fade, j);
  CloudFadeLink(j, "countAnimationPlayer", fade.countAnimationPlayer);
  CloudFadeLink(j, "countNumText", fade.countNumText);
  CloudFadeLink(j, "countBgNumText", fade.countBgNumText);
}

plat::Task<> UICloudFade::UpdateViewAsync(std::int32_t, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

plat::Task<> UICloudFade::InitializeFadeAsync(plat::CancellationToken) {
  if (viewModel_) SetViewModel(viewModel_, true);
  return plat::Task<>::CompletedTask();
}

plat::Task<> UICloudFade::FadeInAsync(float startTime, float speed, std::function<void()> callback,
                                      plat::CancellationToken cancelToken) {
  // Held in the coroutine frame, so the fade outlives the awaits below even if its other owners
  // let go.
  const auto keepAlive = SharedSelf();
  // On this early return the callback is not called.
  if (IsFadeIn()) co_return;
  plat::Task<> count = CountDownAsync(cancelToken);
  co_await count;
  plat::Task<> uncover = kiv::UITimeLineFadeBase::FadeInAsync(startTime, speed, std::move(callback), cancelToken);
  co_await uncover;
}

plat::Task<> UICloudFade::CountDownAsync(plat::CancellationToken cancelToken) {
  const auto viewModel = viewModel_;
  if (!viewModel || viewModel->DisplayCountDownNum < 1) co_return;
  // Stored before the enable check, so DisplayCountNum reports the number even when no count is
  // shown. A number below 1 leaves the earlier one in place.
  displayCountNum_ = viewModel->DisplayCountDownNum;
  if (!viewModel->IsDisplayCountDownEnable) co_return;
  SetCountObjectActive(true);
  // With 3, i runs 0, 1, 2 and the texts show 3, 2, 1; at i = 3 the difference is 0 and the loop
  // ends.
  for (std::int32_t i = 0; displayCountNum_ - i > 0; ++i) {
    const std::string number = std::to_string(displayCountNum_ - i);
    if (const auto label = countNumText.Get(*this)) label->set_text(number);
    if (const auto label = countBgNumText.Get(*this)) label->set_text(number);
    plat::Task<> play =
        PlayAnimationAsync(countAnimationPlayer.Get(*this), std::string(AnimationNameDisplay), true, true, cancelToken);
    // Awaiting each play sets the pace: the next number is written only after this animation is
    // done.
    co_await play;
  }
  SetCountObjectActive(false);
}

void UICloudFade::SetCountObjectActive(bool isActive) {
  const auto player = countAnimationPlayer.Get(*this);
  if (plat::GameObject* object = player ? player->gameObjectOrNull() : nullptr) object->SetActive(isActive);
}

}  // namespace nerolu
