/*
 * Prepares what the tips, cloud and seagull overlays show and plugs it into the framework's
 * timeline fades. Fading out means covering the screen and fading in means uncovering it. The tips
 * load their content while covering, the cloud counts down while uncovering, and the seagull takes
 * a picture of the screen for its cover. View models come from the container through Inject, and
 * the steps that depend on one are skipped when it is null.
 */
#include "game/ui/fade/UIGameFades.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "game/ui/fade/UITipsFadeTestViewModel.h"
#include "platform/async/Awaitables.h"
#include "platform/ui/render/ScreenCapture.h"

namespace nerolu {

namespace {

template <class T>
void FadeLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  // Only a string sets the path; an absent key, a number or a JSON null leaves the link unchanged.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

/// A plain copy of the material: one per preparation of the seagull fade.
class SeagullMaterialCopy final : public plat::Object {
 public:
  explicit SeagullMaterialCopy(std::shared_ptr<plat::Object> source, std::shared_ptr<plat::Object> texture)
      : source(std::move(source)), texture(std::move(texture)) {}
  // Both references are shared, so source and texture live at least as long as this copy. The
  // texture is the one the image had at preparation; a later capture sets the image's texture and
  // not this member.
  std::shared_ptr<plat::Object> source;
  std::shared_ptr<plat::Object> texture;
};

}  // namespace

plat::Task<> UITipsFadeViewModel::LoadAsync(plat::CancellationToken token) {
  // The load function is optional. Everything is marked changed after it has finished, so the
  // marks cover what it wrote, and they are set even when there is no function.
  if (LoadTipFunc) {
    plat::Task<> load = LoadTipFunc(*this, token);
    co_await load;
  }
  SetChangedAll();
}

// The choice is made once, at creation: offline gives the test view model, whose LoadAsync does
// not call LoadTipFunc. Going online later does not swap an existing one.
std::shared_ptr<UITipsFadeViewModel> UITipsFadeViewModel::Create(plat::di::IObjectResolver&) {
  if (!kiv::Kiv::IsOnline()) return std::make_shared<UITipsFadeTestViewModel>();
  return std::make_shared<UITipsFadeViewModel>();
}

plat::Task<> UITipsFadeTestViewModel::LoadAsync(plat::CancellationToken) {
  SetChangedAll();
  return plat::Task<>::CompletedTask();
}

// --- tips ---------------------------------------------------------------------------------------

void UITipsFade::Inject(plat::di::IObjectResolver& resolver) { viewModel_ = resolver.TryResolve<UITipsFadeViewModel>(); }

plat::Task<> UITipsFade::OnFadeOutAsync(float, float, std::function<void()>, plat::CancellationToken cancelToken) {
  // The local copy keeps the view model alive across both awaits, and makes sure the one loaded is
  // the one bound even if the member changes meanwhile.
  auto viewModel = viewModel_;
  if (!viewModel) co_return;
  plat::Task<> load = viewModel->LoadAsync(cancelToken);
  co_await load;
  // Binding follows loading, so the view receives a view model that already has its content.
  plat::Task<> bind = SetViewModelAsync(viewModel, cancelToken, true);
  co_await bind;
}

// --- cloud --------------------------------------------------------------------------------------

UICloudFade::UICloudFade(const UICloudFade& other)
    : Cloneable(other),
      countDownText(kiv::ComponentLink<plat::Text>::CopyFor(other.countDownText, other)),
      countDownAnimation(kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.countDownAnimation, other)),
      viewModel_(other.viewModel_) {}

void UICloudFade::Inject(plat::di::IObjectResolver& resolver) { viewModel_ = resolver.TryResolve<UICloudFadeViewModel>(); }

void UICloudFade::ReadTemplateFields(UICloudFade& fade, const nlohmann::json& j) {
  kiv::UITimeLineFadeBase::ReadTemplateFields(fade, j);
  FadeLink(j, "countDownText", fade.countDownText);
  FadeLink(j, "countDownAnimation", fade.countDownAnimation);
}

plat::Task<> UICloudFade::InitializeFadeAsync(plat::CancellationToken cancelToken) {
  // Without a view model the fade still initializes; it just has nothing bound.
  if (!viewModel_) co_return;
  plat::Task<> bind = SetViewModelAsync(viewModel_, cancelToken, true);
  co_await bind;
}

plat::Task<> UICloudFade::OnFadeInAsync(float, float, std::function<void()>, plat::CancellationToken cancelToken) {
  auto viewModel = viewModel_;
  // All three conditions must hold for a count: a view model, the count-down switched on, and a
  // number of at least 1.
  if (!viewModel || !viewModel->IsDisplayCountDownEnable || viewModel->DisplayCountDownNum < 1) co_return;
  auto animation = countDownAnimation.Get(*this);
  // A number of 3 gives 3, 2, 1. The label is looked up on each pass and may be missing, in which
  // case the animation still plays.
  for (std::int32_t n = viewModel->DisplayCountDownNum; n >= 1; --n) {
    if (auto label = countDownText.Get(*this)) label->set_text(std::to_string(n));
    // If the clip cannot play there is nothing to wait for, so the loop moves straight on: from 3,
    // the text is set to 3, 2 and 1 without a pause and stays at 1.
    if (!animation || !animation->Play("Display")) continue;
    auto playing = animation;
    // Checks on each Update step until the clip has stopped. The lambda may refer to the local by
    // reference because the coroutine frame holds it throughout the wait.
    co_await plat::WaitUntil([&playing] { return !playing->IsPlaying("Display"); }, plat::PlayerLoopTiming::Update,
                             cancelToken);
  }
}

// --- seagull ------------------------------------------------------------------------------------

UISeagullFade::UISeagullFade(const UISeagullFade& other)
    : Cloneable(other),
      capturedRawImage(kiv::ComponentLink<plat::RawImage>::CopyFor(other.capturedRawImage, other)),
      seagullRawImage(kiv::ComponentLink<plat::RawImage>::CopyFor(other.seagullRawImage, other)),
      seagullFadeMaterial(other.seagullFadeMaterial),
      viewModel_(other.viewModel_) {}

void UISeagullFade::Inject(plat::di::IObjectResolver& resolver) {
  viewModel_ = resolver.TryResolve<UISeagullFadeViewModel>();
}

void UISeagullFade::ReadTemplateFields(UISeagullFade& fade, const nlohmann::json& j) {
  kiv::UITimeLineFadeBase::ReadTemplateFields(fade, j);
  FadeLink(j, "capturedRawImage", fade.capturedRawImage);
  FadeLink(j, "seagullRawImage", fade.seagullRawImage);
}

plat::Task<> UISeagullFade::InitializeFadeAsync(plat::CancellationToken cancelToken) {
  if (viewModel_) {
    plat::Task<> bind = SetViewModelAsync(viewModel_, cancelToken, true);
    co_await bind;
  }
  auto captured = capturedRawImage.Get(*this);
  // The copy needs both pictures, so with either one missing the earlier material and the counter
  // stay as they are.
  if (captured && seagullRawImage.Get(*this)) {
    material_ = plat::MakeObject<SeagullMaterialCopy>(seagullFadeMaterial, captured->texture());
    ++materialCopies_;
  }
}

// The picture is ready only at the end of a frame, so callers must await this before drawing a
// cover. The image is looked up after the wait, not before, and without one the picture is
// dropped.
plat::Task<> UISeagullFade::CaptureAsync(plat::CancellationToken cancelToken) {
  plat::Task<std::shared_ptr<plat::CapturedScreenTexture>> capture =
      plat::ScreenCapture::CaptureAtEndOfFrameAsync(cancelToken);
  std::shared_ptr<plat::CapturedScreenTexture> picture = co_await capture;
  if (auto captured = capturedRawImage.Get(*this)) captured->set_texture(std::move(picture));
}

plat::Task<> UISeagullFade::OnFadeOutAsync(float, float, std::function<void()>, plat::CancellationToken cancelToken) {
  plat::Task<> capture = CaptureAsync(cancelToken);
  co_await capture;
}

// Gives the task started in FadeOutForce a direct way to the base cover. Calling FadeOutForce from
// there would find the fade still idle and uncovered and start another capture.
void UISeagullFade::ForceCover() { kiv::UITimeLineFadeBase::FadeOutForce(); }

void UISeagullFade::FadeOutForce() {
  // A picture is taken only when the fade is both at its end and uncovered. In any other state the
  // base cover is applied at once, before this method returns.
  if (!IsEnd() || !IsFadeIn()) {
    kiv::UITimeLineFadeBase::FadeOutForce();
    return;
  }
  std::weak_ptr<UISeagullFade> self = std::static_pointer_cast<UISeagullFade>(WeakSelf().lock());
  // Returns before the cover is in place: the capture has to wait for the end of the frame. The
  // task holds the fade weakly, so a pending capture does not keep it alive.
  ViewTasks().Start(plat::BindWeak(std::move(self), [](plat::WeakRef<UISeagullFade> fade,
                                                       plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> capture = fade->CaptureAsync(token);
    co_await capture;
    fade->ForceCover();
  }));
}

plat::Task<> UITipsFade::UpdateViewAsync(std::int32_t, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

plat::Task<> UICloudFade::UpdateViewAsync(std::int32_t, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

plat::Task<> UISeagullFade::UpdateViewAsync(std::int32_t, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

}  // namespace nerolu
