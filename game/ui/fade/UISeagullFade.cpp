/*
 * Covers the screen with a picture of itself, cut by a mask that follows the size of the seagull
 * image. InitializeFadeAsync gives the fade its own material, and Update keeps the mask scale in
 * that material current. Both ways of covering, FadeOutAsync and FadeOutForce, first await a
 * screen capture and then run the base cover, because a picture taken later would contain the
 * overlay. Uncovering adds only a check to the base.
 */
#include "game/ui/fade/UISeagullFade.h"

#include <string>
#include <utility>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/assets/MaterialAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/render/ScreenCapture.h"

namespace nerolu {

namespace {

template <class T>
void SeagullFadeLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  // The link changes only when the key is present and holds a string.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

/// The size of a picture's rectangle; zero without one.
glm::vec2 SeagullAreaSize(const plat::RawImage& picture) {
  const plat::RectTransform* rect = picture.rectTransform();
  return rect ? rect->size() : glm::vec2(0.0f);
}

}  // namespace

// The template material is shared between original and clone, but the working copy is not passed
// on: a clone gets its own in InitializeFadeAsync.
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
  SeagullFadeLink(j, "capturedRawImage", fade.capturedRawImage);
  SeagullFadeLink(j, "seagullRawImage", fade.seagullRawImage);
  // Unlike the two links, the material is written inline as a JSON object; any other kind of value
  // leaves the current one in place.
  if (const auto it = j.find("seagullFadeMaterial"); it != j.end() && it->is_object()) {
    fade.seagullFadeMaterial = std::make_shared<plat::Material>(it->get<plat::Material>());
  }
}

plat::Task<> UISeagullFade::UpdateViewAsync(std::int32_t, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

plat::Task<> UISeagullFade::InitializeFadeAsync(plat::CancellationToken) {
  if (viewModel_) SetViewModel(viewModel_, true);
  const auto captured = capturedRawImage.Get(*this);
  if (captured && seagullRawImage.Get(*this)) {
    plat::Material::Destroy(material_);  // the previous copy goes with its replacement
    // Copied by value, so the texture and mask scale set on it stay with this fade and do not
    // reach the template that clones share. Without a template a default material is used.
    material_ = seagullFadeMaterial ? std::make_shared<plat::Material>(*seagullFadeMaterial)
                                    : std::make_shared<plat::Material>();
    ++materialCopies_;
    captured->set_material(material_);
    const auto& texture = captured->texture();
    material_->SetTexture(MainTex, texture ? texture->name() : std::string());
  }
  return plat::Task<>::CompletedTask();
}

void UISeagullFade::Update() { UpdateMaskScale(); }

void UISeagullFade::UpdateMaskScale() {
  const auto seagull = seagullRawImage.Get(*this);
  const auto captured = capturedRawImage.Get(*this);
  // Before the first successful InitializeFadeAsync there is no material, so early updates end
  // here.
  if (!material_ || !seagull || !captured) return;
  const plat::GameObject* seagullObject = seagull->gameObjectOrNull();
  // While the seagull is hidden the material keeps its last mask scale.
  if (seagullObject == nullptr || !seagullObject->activeInHierarchy()) return;
  const glm::vec2 seagullSize = SeagullAreaSize(*seagull);
  const glm::vec2 capturedSize = SeagullAreaSize(*captured);
  const glm::vec3 scale = seagull->transform().localScale();
  // The ratio of the seagull's scaled size to the picture's, per axis. A seagull of 200 by 100 at
  // scale 3 over a picture of 1200 by 600 gives 200 * 3 / 1200 = 0.5 and 100 * 3 / 600 = 0.5.
  // Since it is worked out on each update, a scale changed by an animation shows up in the mask.
  material_->SetVector(MaskScale, glm::vec4(seagullSize.x * scale.x / capturedSize.x,
                                            seagullSize.y * scale.y / capturedSize.y, 0.0f, 0.0f));
}

plat::Task<> UISeagullFade::CaptureScreenShot(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  plat::Task<std::shared_ptr<plat::CapturedScreenTexture>> capture =
      plat::ScreenCapture::CaptureAtEndOfFrameAsync(cancelToken);
  std::shared_ptr<plat::CapturedScreenTexture> picture = co_await capture;
  // The reference above keeps the C++ object, not its life in the scene, so a fade destroyed
  // during the wait drops the picture. The method then ends normally, and callers have to check
  // IsAlive themselves.
  if (!IsAlive()) co_return;
  if (const auto captured = capturedRawImage.Get(*this)) captured->set_texture(std::move(picture));
}

plat::Task<> UISeagullFade::FadeInAsync(float startTime, float speed, std::function<void()> callback,
                                        plat::CancellationToken cancelToken) {
  // Not a coroutine: it returns either a finished task or the base's own. When already uncovered,
  // the callback is not called.
  if (IsFadeIn()) return plat::Task<>::CompletedTask();
  return kiv::UITimeLineFadeBase::FadeInAsync(startTime, speed, std::move(callback), std::move(cancelToken));
}

plat::Task<> UISeagullFade::FadeOutAsync(float startTime, float speed, std::function<void()> callback,
                                         plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  // Already covered means nothing to do: no new picture, which would show the overlay itself, and
  // no callback.
  if (!IsFadeIn()) co_return;
  plat::Task<> capture = CaptureScreenShot(cancelToken);
  co_await capture;
  plat::Task<> cover = kiv::UITimeLineFadeBase::FadeOutAsync(startTime, speed, std::move(callback), cancelToken);
  co_await cover;
}

void UISeagullFade::FadeOutForce() {
  // The forced cover has no token of its own: the fade's destruction ends it.
  std::weak_ptr<UISeagullFade> self = std::static_pointer_cast<UISeagullFade>(WeakSelf().lock());
  // Only starts the work. When this returns the screen is not yet covered, as the capture must
  // first reach the end of its frame.
  ViewTasks().Start(plat::BindWeak(std::move(self), [](plat::WeakRef<UISeagullFade> fade,
                                                       plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> run = fade->FadeOutForceImplAsync(std::move(token));
    co_await run;
  }));
}

// Has no check of the fade's state, so each forced cover takes a fresh picture.
plat::Task<> UISeagullFade::FadeOutForceImplAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  plat::Task<> capture = CaptureScreenShot(cancelToken);
  co_await capture;
  // The capture also returns normally for a destroyed fade, hence the check. The base is named
  // explicitly because the override would start another capture instead of covering.
  if (IsAlive()) kiv::UITimeLineFadeBase::FadeOutForce();
}

}  // namespace nerolu
