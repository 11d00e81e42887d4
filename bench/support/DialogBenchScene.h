#pragma once
// DialogBenchScene: the client's dialogs over the repository's assets for the dialog
// benchmarks: the asset store, the view updater, the root scope with the dialogs' view
// models, the dialog layer, the provider with the client's dialog settings, and the
// facades. MakeDialogs makes the named dialogs once, so that a scene without open dialogs
// holds the same objects; CancelOpen cancels those still open; Dispose tears it down.
// TimeDialogFrames runs the timed frames of one benchmark and counts their allocations.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>

#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/util/Kiv.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/dialog/DialogBuilder.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/assets/AssetStore.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/component/UIComponentTypes.h"

namespace nerolu::bench {

struct DialogBenchScene {
  plat::Engine engine;
  std::unique_ptr<plat::AssetStore> store;
  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  std::unique_ptr<kiv::KivView> viewFacade;
  std::shared_ptr<plat::di::LifetimeScope> scope;
  std::shared_ptr<kiv::UILayer> layer;
  std::shared_ptr<kiv::UIDialogProvider> provider;
  std::unique_ptr<kiv::KivUI> kivUI;
  std::unique_ptr<UIUtil> facade;

  /// The scene over the repository's assets, its downloads cached under the temporary
  /// folder's `cacheName`.
  explicit DialogBenchScene(const char* cacheName) {
    const std::filesystem::path assets = Assets();
    store = std::make_unique<plat::AssetStore>(
        plat::AssetStoreSettings{assets, std::filesystem::temp_directory_path() / cacheName, nullptr});
    viewFacade = std::make_unique<kiv::KivView>(updater);
    plat::UIComponentTypes::RegisterAll();
    kiv::FrameworkComponentRegistry::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    scope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "Root", nullptr, [](plat::di::ContainerBuilder& builder) { DialogBuilder::ContainerBuild(builder); });
    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<kiv::UILayer>();
    layer->uiLayerList().push_back({plat::GameObject::CreateUI("Dialog", layerObject.get())->GetComponent<plat::RectTransform>()});
    auto layers = layer->InitializeServiceAsync({});
    engine.RunUntilComplete(layers);
    provider = plat::GameObject::Create("UIDialogProvider")->AddComponent<kiv::UIDialogProvider>();
    provider->DialogSettingsList().emplace_back("Game/UI/Dialog.asset");
    provider->SetDialogUILayerName("Dialog");
    provider->SetUILayer(layer);
    provider->SetDialogInjectionLifeTimeScope(scope);
    auto first = provider->InitializeServiceAsync({});
    engine.RunUntilComplete(first);
    auto second = provider->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(second);
    kivUI = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.dialogProvider = provider, .uiLayer = layer});
    facade = std::make_unique<UIUtil>(provider, nullptr, nullptr, nullptr);
  }
  DialogBenchScene(const DialogBenchScene&) = delete;
  DialogBenchScene& operator=(const DialogBenchScene&) = delete;
  ~DialogBenchScene() { Dispose(); }

  /// The repository's asset folder.
  [[nodiscard]] static std::filesystem::path Assets() { return std::filesystem::path(NEROLU_SOURCE_DIR) / "assets"; }

  /// Makes the dialog of each key once (without opening it).
  void MakeDialogs(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
      auto get = provider->GetAsync<kiv::UIDialogBase>(kiv::Kiv::H(key), {});
      engine.RunUntilComplete(get);
    }
  }
  /// Presses cancel on each dialog of `keys` that is open (none made: nothing).
  void CancelOpen(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
      const auto it = provider->LoadedInfoMap().find(kiv::Kiv::H(key));
      if (it == provider->LoadedInfoMap().end()) continue;
      if (auto dialog = it->second->Dialog(); dialog && dialog->gameObject().activeSelf()) dialog->OnClickCancel();
    }
  }
  /// One frame: the engine's step, then the view updater's pass.
  void Frame() {
    engine.StepFrame();
    updater->ViewUpdate();
  }
  /// The facades dropped, the provider disposed, the assets unloaded (once).
  void Dispose() {
    if (!provider) return;
    facade.reset();
    kivUI.reset();
    provider->Dispose();
    provider.reset();
    engine.StepFrames(2);
    kiv::AddressableController::UnloadAll();
    kiv::AddressableController::Clear();
  }
};

/// The timed part of a frame benchmark: 30 frames to settle, then one `frame` an iteration,
/// with the heap allocations per frame (`allocations` counts them) as a counter.
inline void TimeDialogFrames(benchmark::State& state, const std::function<void()>& frame,
                             const std::atomic<std::int64_t>& allocations) {
  for (int i = 0; i < 30; ++i) frame();  // steady state
  std::int64_t frames = 0;
  const auto before = allocations.load();
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
}

}  // namespace nerolu::bench
