/*
 * Covers the screen with loading tips: FadeOutAsync runs the base cover, whose OnFadeOutAsync step
 * loads the tips and binds the view model, and the bind draws them through UpdateViewAsync.
 * However the cover ends, SettleAfterCover then leaves the timeline paused and the content opaque.
 * Covering and uncovering are both gated by IsFadeIn, so a call that asks for the present state
 * does nothing.
 */
#include "game/ui/fade/UITipsFade.h"

#include <exception>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/util/RandomUtil.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/asset/AssetUtil.h"
#include "game/domain/version/VersionInfo.h"
#include "platform/async/WhenAll.h"

namespace nerolu {

namespace {

template <class T>
void TipsFadeLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

// The copy shares the source's view model, so a load through either fade changes the tips that
// both of them draw.
UITipsFade::UITipsFade(const UITipsFade& other)
    : Cloneable(other),
      CommonTips(kiv::ComponentLink<UICommonTips>::CopyFor(other.CommonTips, other)),
      contentCanvasGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.contentCanvasGroup, other)),
      viewModel_(other.viewModel_) {}

void UITipsFade::Inject(plat::di::IObjectResolver& resolver) { viewModel_ = resolver.TryResolve<UITipsFadeViewModel>(); }

void UITipsFade::ReadTemplateFields(UITipsFade& fade, const nlohmann::json& j) {
  kiv::UITimeLineFadeBase::ReadTemplateFields(fade, j);
  TipsFadeLink(j, "commonTips", fade.CommonTips);
  TipsFadeLink(j, "contentCanvasGroup", fade.contentCanvasGroup);
}

plat::Task<> UITipsFade::FadeInAsync(float startTime, float speed, std::function<void()> callback,
                                     plat::CancellationToken cancelToken) {
  if (IsFadeIn()) return plat::Task<>::CompletedTask();
  return kiv::UITimeLineFadeBase::FadeInAsync(startTime, speed, std::move(callback), std::move(cancelToken));
}

plat::Task<> UITipsFade::FadeOutAsync(float startTime, float speed, std::function<void()> callback,
                                      plat::CancellationToken cancelToken) {
  // Holds the fade while the coroutine is suspended, since the steps after the wait still use its
  // members.
  const auto keepAlive = SharedSelf();
  if (!IsFadeIn()) co_return;
  std::exception_ptr failure;
  try {
    plat::Task<> cover = kiv::UITimeLineFadeBase::FadeOutAsync(startTime, speed, std::move(callback), cancelToken);
    co_await cover;
  } catch (...) {
    // The error is kept, not rethrown at once, so that success, failure and cancellation all pass
    // through SettleAfterCover; the caller then gets the original exception.
    failure = std::current_exception();
  }
  SettleAfterCover();
  if (failure) std::rethrow_exception(failure);
}

plat::Task<> UITipsFade::OnFadeOutAsync(float, float, std::function<void()>, plat::CancellationToken cancelToken) {
  const auto viewModel = viewModel_;
  if (!viewModel) co_return;
  // The load has to finish before the bind, as the forced redraw reads TipsDataList; a failed load
  // skips the bind.
  plat::Task<> load = viewModel->LoadAsync(cancelToken);
  co_await load;
  plat::Task<> bind = SetViewModelAsync(viewModel, cancelToken, true);
  co_await bind;
}

plat::Task<> UITipsFade::OnFadeInAsync(float, float, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> UITipsFade::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto viewModel = viewModel_;
  std::vector<std::string> messages;
  std::vector<std::shared_ptr<plat::Sprite>> pictures;
  // Without a model or tips both lists stay empty, and the tips view is still initialised with
  // them.
  if (viewModel && !viewModel->TipsDataList.empty()) {
    const auto rows = viewModel->TipsDataList;  // a load during the wait must not move them
    messages.reserve(rows.size());
    for (const auto& row : rows) messages.push_back(kiv::KivLocalize::Str("HelpString", row.LocalizeStringId));
    std::vector<plat::Task<std::shared_ptr<plat::Sprite>>> loads;
    loads.reserve(rows.size());
    for (const auto& row : rows) loads.push_back(AssetUtil::LoadTipsImageAsync(row.AssetName, cancelToken));
    plat::Task<std::vector<std::shared_ptr<plat::Sprite>>> all = plat::WhenAll(std::move(loads));
    pictures = co_await all;
  }
  const auto count = static_cast<std::int32_t>(messages.size());
  // One start index serves both lists, so each message keeps its picture: with tips A, B, C and
  // start 1 both lists become B, C, A, and start 0 leaves them as they are. Lists of unequal size
  // are not rotated.
  if (count >= 2 && pictures.size() == messages.size()) {
    const std::int32_t start = kiv::RandomUtil::Get(count);
    messages = RotateList(messages, start);
    pictures = RotateList(pictures, start);
  }
  auto tips = std::make_shared<UICommonTipsViewModel>();
  tips->SpriteList = std::move(pictures);
  tips->MessageList = std::move(messages);
  tips->IsWhiteImage = !VersionInfoUtil::IsTutorialEnable();
  if (const auto view = CommonTips.Get(*this)) {
    plat::Task<> show = view->InitializeAsync(std::move(tips), cancelToken);
    co_await show;
  }
}

void UITipsFade::SettleAfterCover() {
  // The fade can be destroyed while the cover is awaited. SharedSelf in FadeOutAsync keeps only
  // the C++ object, so the timeline and the content are touched only if the fade is still alive.
  if (!IsAlive()) return;
  if (const auto director = TimeLineDirector()) director->Pause();
  ForceContentOpaque();
}

void UITipsFade::ForceContentOpaque() {
  const auto group = contentCanvasGroup.Get(*this);
  if (group && group->alpha() < 1.0f) group->set_alpha(1.0f);
}

}  // namespace nerolu
