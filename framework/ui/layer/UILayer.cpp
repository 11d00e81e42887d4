/*
 * Keeps the scene's UI layers in a map from name hash to rectangle and drives the splash fade.
 * Initialization fills the map; adding, clearing and lookup then go through GetLayer, so they work
 * only for ids registered there. Scene objects are held weakly and checked again at each use. The
 * splash methods share one cancellation source, and each stops the running fade before touching
 * the splash, so two fades never compete for its opacity.
 */
#include "framework/ui/layer/UILayer.h"

#include <algorithm>
#include <stdexcept>

#include "framework/core/ease/EaseCurve.h"
#include "framework/core/util/Kiv.h"
#include "framework/ui/base/UIBase.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace kiv {

namespace {

// A destroyed object can still be held by a shared_ptr, so a successful lock is not enough and
// IsAlive is asked as well.
template <class T>
std::shared_ptr<T> Live(const std::weak_ptr<T>& weak) {
  auto strong = weak.lock();
  return strong && strong->IsAlive() ? strong : nullptr;
}

}  // namespace

plat::Task<> UILayer::InitializeServiceAsync(plat::CancellationToken) {
  for (const LayerInfo& info : uiLayerList_) {
    const auto rect = Live(info.rectTransform);
    if (!rect) throw std::invalid_argument("a UI layer's rectangle is missing");
    const std::string& name = rect->gameObject().name();
    // try_emplace keeps the first entry and reports false for a key already present. Layers
    // registered before the failure stay in the map, and a second run over the same list fails at
    // its first layer.
    if (!layerDataMap_.try_emplace(Kiv::H(name), LayerData{name, rect}).second)
      throw std::invalid_argument("two UI layers are named \"" + name + "\"");
  }
  co_return;
}

std::shared_ptr<plat::RectTransform> UILayer::GetLayer(std::int64_t layerId) const {
  // The result can be null or an object already destroyed, so callers check both before using it.
  return layerDataMap_.at(layerId).Rect.lock();
}

void UILayer::AddLayer(std::int64_t layerId, UIBase& ui) { PlaceUnder(layerId, ui.transform()); }

void UILayer::AddLayer(std::int64_t layerId, plat::RectTransform& rect) { PlaceUnder(layerId, rect); }

void UILayer::PlaceUnder(std::int64_t layerId, plat::Transform& transform) {
  const auto layer = GetLayer(layerId);
  if (!layer || !layer->IsAlive()) throw std::out_of_range("the UI layer's rectangle is destroyed");
  transform.SetParent(layer.get(), false);
  // This also moves a UI that is already under the layer to the end, so adding it again changes
  // its place among its siblings.
  transform.SetAsLastSibling();
}

void UILayer::RemoveLayer(ViewBase& view) {
  if (!view.IsAlive() || !view.gameObjectOrNull()) return;
  view.transform().SetParent(nullptr, false);
}

void UILayer::RemoveLayer(plat::RectTransform& rect) {
  if (!rect.IsAlive()) return;
  rect.SetParent(nullptr, false);
}

void UILayer::RemoveLayerAllUI(std::int64_t layerId) {
  const auto layer = GetLayer(layerId);
  // A registered layer whose rectangle is gone is passed over quietly, while an unknown id has
  // already thrown in GetLayer.
  if (!layer || !layer->IsAlive()) return;
  // The list is copied, so the loop does not depend on the layer's own child list while the
  // children are being destroyed.
  const auto children = layer->gameObject().children();
  for (const auto& child : children) plat::Object::Destroy(child.get());
}

void UILayer::PushUICamera(plat::Camera& baseCamera) {
  const auto uiCamera = Live(uiCamera_);
  if (!uiCamera) return;
  const auto engineCamera = uiCamera->EngineCamera();
  if (!engineCamera) return;
  plat::CameraStack& stack = baseCamera.cameraStack();
  if (!stack.Contains(engineCamera.get())) stack.Add(engineCamera);
}

void UILayer::DisableBootOverlay() {
  if (const auto overlay = Live(bootOverlay_)) overlay->gameObject().SetActive(false);
}

// Callers use gameObject() on the result without a further check, so a group that has lost its
// object counts as missing here.
std::shared_ptr<plat::CanvasGroup> UILayer::LiveSplash() const {
  auto splash = Live(splashCanvasGroup_);
  return splash && splash->gameObjectOrNull() ? splash : nullptr;
}

void UILayer::StopSplashFade() {
  if (splashFade_) {
    splashFade_->Cancel();
    splashFade_.reset();
  }
}

void UILayer::EnableSplash() {
  const auto splash = LiveSplash();
  if (!splash) return;
  // The fade must end first, or its next step would lower the opacity again and finally deactivate
  // the splash.
  StopSplashFade();
  splash->set_alpha(1.0f);
  splash->gameObject().SetActive(true);
}

void UILayer::DisableSplash() {
  const auto splash = LiveSplash();
  if (!splash) return;
  StopSplashFade();
  // A call during a fade starts over from full opacity rather than going on from the current
  // value.
  splash->set_alpha(1.0f);
  splashFade_ = std::make_unique<plat::CancellationTokenSource>();
  // forget: holds the splash weakly; cancelled by the next fade or StopSplashFade
  FadeSplashAsync(splash, splashFade_->Token()).Forget();
}

void UILayer::DisableSplashForce() {
  const auto splash = LiveSplash();
  if (!splash) return;
  StopSplashFade();
  splash->set_alpha(0.0f);
  splash->gameObject().SetActive(false);
}

// Static and given only a weak pointer, so the waiting task keeps neither the layer service nor
// the splash alive.
plat::Task<> UILayer::FadeSplashAsync(std::weak_ptr<plat::CanvasGroup> splash, plat::CancellationToken token) {
  float elapsed = 0.0f;
  while (elapsed < SplashFadeSeconds) {
    auto next = plat::Yield(plat::PlayerLoopTiming::Update, token);
    co_await next;
    // The splash may be destroyed during the wait, so it is locked anew after each frame and
    // released before the next wait.
    const auto group = Live(splash);
    if (!group) co_return;
    elapsed += plat::Time::deltaTime();
    const float fraction = std::min(elapsed / SplashFadeSeconds, 1.0f);
    // OutQuad falls fast at first: after 0.25 s of 0.5 s the fraction is 0.5, the eased value 0.75
    // and the opacity 0.25.
    group->set_alpha(1.0f - EaseCurve::Evaluate(Ease::OutQuad, fraction));
  }
  if (const auto group = Live(splash); group && group->gameObjectOrNull()) {
    group->set_alpha(0.0f);
    group->gameObject().SetActive(false);
  }
}

void UILayer::DeActiveDebugLayer() {
  for (const LayerInfo& info : useDebugLayerList_) {
    if (const auto rect = Live(info.rectTransform)) rect->gameObject().SetActive(false);
  }
}

void UILayer::OnDestroy() { StopSplashFade(); }

}  // namespace kiv
