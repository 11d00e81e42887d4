// The game dialogs' frame cost: a frame (the engine's step and the view updater's pass)
// with two dialogs open and waited for (the two-option select dialog through the facade,
// the game's confirmation through the framework's opener, both from the client's own
// templates and settings), against the same frame of the same scene with no dialog open
// (aim: within 1.5×), with the heap allocations of each frame (aim: none once open).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/util/Kiv.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/dialog/GameDialogViews.h"
#include "game/ui/dialog/system/UISelectDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/assets/AssetStore.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/component/UIComponentTypes.h"

namespace {
std::atomic<std::int64_t> g_dialogBenchAllocations{0};

// Out of line, so that the compiler does not pair the replaced operator new with free().
[[gnu::noinline]] void* DialogBenchAllocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
}  // namespace

// Every heap allocation through operator new is counted.
void* operator new(std::size_t size) {
  g_dialogBenchAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = DialogBenchAllocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace nerolu;

/// The client's dialogs over the repository's assets, with or without two open.
struct DialogScene {
  plat::Engine engine;
  std::unique_ptr<plat::AssetStore> store;
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  std::unique_ptr<kiv::KivView> viewFacade;
  std::shared_ptr<plat::di::LifetimeScope> scope;
  std::shared_ptr<kiv::UILayer> layer;
  std::shared_ptr<kiv::UIDialogProvider> provider;
  std::unique_ptr<kiv::KivUI> kivUI;
  std::unique_ptr<UIUtil> facade;
  std::optional<plat::Task<std::int64_t>> select;
  std::optional<plat::Task<std::int64_t>> confirm;

  DialogScene() {
    const std::filesystem::path assets = std::filesystem::path(NEROLU_SOURCE_DIR) / "assets";
    store = std::make_unique<plat::AssetStore>(
        plat::AssetStoreSettings{assets, std::filesystem::temp_directory_path() / "nerolu-bench-dialog-cache", nullptr});
    viewFacade = std::make_unique<kiv::KivView>(updater);
    plat::UIComponentTypes::RegisterAll();
    kiv::FrameworkComponentRegistry::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    scope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "Root", nullptr, [](plat::di::ContainerBuilder& builder) { GameDialogViews::RegisterViewModels(builder); });
    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<kiv::UILayer>();
    layer->uiLayerList().push_back({plat::GameObject::CreateUI("Dialog", layerObject.get())->GetComponent<plat::RectTransform>()});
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
    // Both dialogs made once, so that the scene without open dialogs holds the same objects.
    for (const char* key : {"Select", "Confirm"}) {
      auto get = provider->GetAsync<kiv::UIDialogBase>(kiv::Kiv::H(key), {});
      engine.RunUntilComplete(get);
    }
  }
  ~DialogScene() {
    Close();
    facade.reset();
    kivUI.reset();
    provider->Dispose();
    engine.StepFrames(2);
    kiv::AddressableController::UnloadAll();
    kiv::AddressableController::Clear();
  }

  void Open() {
    auto model = scope->container()->Resolve<UISelectDialogViewModel>();
    model->Title = "Confirmation";
    model->Content = "Play a turbo game?";
    model->Option1Text = "Normal";
    model->Option2Text = "Turbo";
    select.emplace(UIUtil::OpenSelectDialogAsync({}));
    confirm.emplace(kiv::KivUI::OpenConfirmDialogAsync("Sell", "Sell the rod?", "Sell", "Keep", ""));
    for (int i = 0; i < 10; ++i) Frame();
  }
  void Close() {
    for (const char* key : {"Select", "Confirm"}) {
      if (auto dialog = provider->LoadedInfoMap().at(kiv::Kiv::H(key))->Dialog(); dialog && dialog->gameObject().activeSelf())
        dialog->OnClickCancel();
    }
    for (int i = 0; i < 5; ++i) Frame();
    select.reset();
    confirm.reset();
  }
  void Frame() {
    engine.StepFrame();
    updater->ViewUpdate();
  }
};

void RunDialogFrames(benchmark::State& state, bool open) {
  DialogScene scene;
  if (open) scene.Open();
  for (int i = 0; i < 30; ++i) scene.Frame();  // steady state
  std::int64_t frames = 0;
  const auto before = g_dialogBenchAllocations.load();
  for (auto _ : state) {
    scene.Frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(g_dialogBenchAllocations.load() - before) / static_cast<double>(frames));
  if (open && (scene.select->IsCompleted() || scene.confirm->IsCompleted())) state.SkipWithError("a dialog closed");
}

void BM_DialogFrameTwoOpen(benchmark::State& state) { RunDialogFrames(state, true); }
BENCHMARK(BM_DialogFrameTwoOpen)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_DialogFrameNoneOpen(benchmark::State& state) { RunDialogFrames(state, false); }
BENCHMARK(BM_DialogFrameNoneOpen)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kiv::bench::RatioReporter reporter({{"BM_DialogFrameTwoOpen", "BM_DialogFrameNoneOpen", "two open dialogs / none"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
