// The wallet page's idle frame: a frame (the engine's step and the view updater's pass)
// with the wallet page's template from the client's assets shown on its spending tab (its
// scope's container built, the five display-state enablers listening, the tops and
// sub-page controller in place), against the same frame of the same scene without the
// page (aim: within 1.5×), with the heap allocations of each frame (aim: none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "bench/support/RatioReporter.h"
#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/wallet/ChangeUIWalletV2TopDisplayStateEventParameter.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/component/UIComponentTypes.h"

namespace {
std::atomic<std::int64_t> g_walletPageBenchAllocations{0};

// Out of line, so that the compiler does not pair the replaced operator new with free().
[[gnu::noinline]] void* WalletPageBenchAllocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void WalletPageBenchRelease(void* p) noexcept { std::free(p); }
}  // namespace

// Every heap allocation through operator new is counted.
void* operator new(std::size_t size) {
  g_walletPageBenchAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = WalletPageBenchAllocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { WalletPageBenchRelease(p); }
void operator delete(void* p, std::size_t) noexcept { WalletPageBenchRelease(p); }

namespace {

using namespace nerolu;

/// The client's assets, with or without the wallet page's template shown.
struct WalletPageScene {
  plat::Engine engine;
  std::unique_ptr<plat::AssetStore> store;
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  std::unique_ptr<kiv::KivView> viewFacade;
  std::shared_ptr<plat::GameObject> page;

  explicit WalletPageScene(bool withPage) {
    const std::filesystem::path assets = std::filesystem::path(NEROLU_SOURCE_DIR) / "assets";
    store = std::make_unique<plat::AssetStore>(
        plat::AssetStoreSettings{assets, std::filesystem::temp_directory_path() / "nerolu-bench-wallet-cache", nullptr});
    viewFacade = std::make_unique<kiv::KivView>(updater);
    plat::UIComponentTypes::RegisterAll();
    kiv::FrameworkComponentRegistry::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    PagesComponentRegistry::RegisterAll();
    auto handle = store->LoadAsset<plat::GameObject>("Game/UI/UIWalletV2Top.prefab");
    if (handle.Status() != plat::AsyncOperationStatus::Succeeded) throw std::runtime_error("no wallet page template");
    if (withPage) {
      page = plat::GameObject::Instantiate(*handle.Result());
      kiv::KivEvent::Publish(ChangeUIWalletV2TopDisplayStateEventParameter(
          WalletV2Event::ChangeTopDisplayState, WalletV2Event::EventAtt, UIWalletV2TopDisplayState::Spending, nullptr));
    }
  }
  ~WalletPageScene() {
    if (page) plat::Object::DestroyImmediate(page.get());
    engine.StepFrames(2);
    kiv::AddressableController::UnloadAll();
    kiv::AddressableController::Clear();
  }
  void Frame() {
    engine.StepFrame();
    updater->ViewUpdate();
  }
};

void RunWalletPageFrames(benchmark::State& state, bool withPage) {
  WalletPageScene scene(withPage);
  for (int i = 0; i < 30; ++i) scene.Frame();  // steady state
  std::int64_t frames = 0;
  const auto before = g_walletPageBenchAllocations.load();
  for (auto _ : state) {
    scene.Frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(g_walletPageBenchAllocations.load() - before) / static_cast<double>(frames));
}

void BM_WalletPageIdleFrame(benchmark::State& state) { RunWalletPageFrames(state, true); }
BENCHMARK(BM_WalletPageIdleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_WalletPageSceneWithoutPage(benchmark::State& state) { RunWalletPageFrames(state, false); }
BENCHMARK(BM_WalletPageSceneWithoutPage)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kiv::bench::RatioReporter reporter({{"BM_WalletPageIdleFrame/repeats:5", "BM_WalletPageSceneWithoutPage/repeats:5",
                                       "idle wallet page / the scene without it"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
