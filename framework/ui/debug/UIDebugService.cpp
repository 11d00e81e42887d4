/*
 * Shows and hides a front text label and opens the runtime debug window. The first opening loads
 * the template, instantiates it, injects it and puts it on its layer; later openings only activate
 * the living window. isLoading_ makes overlapping openings wait for the one at work. The window,
 * label, layer and scope are held weakly, so each use locks them first.
 */
#include "framework/ui/debug/UIDebugService.h"

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/Kiv.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"

namespace kiv {

void UIDebugService::DisplayFrontText(const std::string& text) {
  auto label = frontDebugTex_.lock();
  if (!label || !label->IsAlive()) return;
  label->gameObject().SetActive(true);
  label->set_text(text);
}

void UIDebugService::UnDisplayFrontText() {
  auto label = frontDebugTex_.lock();
  if (label && label->IsAlive()) label->gameObject().SetActive(false);
}

plat::Task<> UIDebugService::LoadRuntimeDebugUIAsync(plat::CancellationToken cancelToken) {
  const std::weak_ptr<plat::Object> self = WeakSelf();
  // If the awaited load failed, there is still no window, and this caller goes on to load it
  // itself.
  if (isLoading_) {
    // Another opening is making the window: share it.
    auto made = plat::WaitUntil([this, self] { return !plat::IsAlive(self) || !isLoading_; },
                                plat::PlayerLoopTiming::Update, cancelToken);
    co_await made;
    if (!plat::IsAlive(self)) co_return;
  }
  if (auto window = runtimeDebugUI_.lock(); window && window->IsAlive()) {
    window->gameObject().SetActive(true);
  } else {
    isLoading_ = true;
    // The exception is kept rather than left to escape, so that isLoading_ is cleared first;
    // otherwise later openings would wait on it.
    std::exception_ptr failure;
    try {
      plat::Task<AddressableController::AssetHandle<plat::GameObject>> load =
          AddressableController::LoadAssetAsync<plat::GameObject>(runtimeDebugUIRef_.AssetGUID(), cancelToken);
      auto handle = co_await load;
      try {
        // The service can be destroyed during the load; throwing here still gives the handle back
        // through the catch below, before any member is touched.
        if (!plat::IsAlive(self)) throw plat::OperationCanceledException();
        auto created = Kiv::InstantiatePrefab<RuntimeDebugUI>(handle.Result());
        runtimeDebugUI_ = created;
        if (auto scope = lifetimeScope_.lock(); scope && scope->container()) {
          scope->container()->InjectGameObject(created->gameObject());
        }
        if (auto layer = uiLayer_.lock()) {
          if (auto* rect = created->RectTransform()) layer->AddLayer(RuntimeDebugUI::DebugLayerId, *rect);
        }
      } catch (...) {
        AddressableController::UnLoadAsset(handle.Untyped());
        throw;
      }
      AddressableController::UnLoadAsset(handle.Untyped());
    } catch (...) {
      failure = std::current_exception();
    }
    // A destroyed service must not be written to after the await.
    if (plat::IsAlive(self)) isLoading_ = false;
    if (failure) std::rethrow_exception(failure);
  }
  if (auto layer = uiLayer_.lock()) {
    if (auto debugLayer = layer->GetLayer(RuntimeDebugUI::DebugLayerId)) debugLayer->gameObject().SetActive(true);
  }
}

namespace {

FacadeSlot<UIDebugService> g_service{"KivUIDebug"};

}  // namespace

KivUIDebug::KivUIDebug(const std::shared_ptr<UIDebugService>& service) : bound_(service) {
  g_service.Bind(service, this);
}

KivUIDebug::~KivUIDebug() { Dispose(); }

void KivUIDebug::Dispose() {
  g_service.Unbind(this);
  bound_.reset();
}

std::shared_ptr<UIDebugService> KivUIDebug::Service() { return g_service.Get(); }

}  // namespace kiv
