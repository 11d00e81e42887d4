// The market page's idle frame: a frame (the engine's step and the view updater's pass)
// with the market page's template from the client's assets in the scene (its scope's
// container built with the view model, the page with its web-view controller and its
// footer buttons, no site opened), against the same frame of the same scene without the
// page (aim: within 1.5x), with the heap allocations of each frame (aim: none).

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
#include "game/ui/GameUIComponentRegistry.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/component/UIComponentTypes.h"

namespace {
std::atomic<std::int64_t> g_marketPageBenchAllocations{0};

// Out of line, so that the compiler does not pair the replaced operator new with free().
[[gnu::noinline]] void* MarketPageBenchAllocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void MarketPageBenchRelease(void* p) noexcept { std::free(p); }
}  // namespace

// Every heap allocation through operator new is counted.
void* operator new(std::size_t size) {
  g_marketPageBenchAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = MarketPageBenchAllocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { MarketPageBenchRelease(p); }
void operator delete(void* p, std::size_t) noexcept { MarketPageBenchRelease(p); }

namespace {

using namespace nerolu;

/// The client's assets, with or without the market page's template in the scene.
struct MarketPageScene {
  plat::Engine engine;
  std::unique_ptr<plat::AssetStore> store;
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  std::unique_ptr<kiv::KivView> viewFacade;
  std::shared_ptr<plat::GameObject> page;

  explicit MarketPageScene(bool withPage) {
    const std::filesystem::path assets = std::filesystem::path(NEROLU_SOURCE_DIR) / "assets";
    store = std::make_unique<plat::AssetStore>(
        plat::AssetStoreSettings{assets, std::filesystem::temp_directory_path() / "nerolu-bench-market-cache", nullptr});
    viewFacade = std::make_unique<kiv::KivView>(updater);
    plat::UIComponentTypes::RegisterAll();
    kiv::FrameworkComponentRegistry::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    PagesComponentRegistry::RegisterAll();
    auto handle = store->LoadAsset<plat::GameObject>("Game/UI/UIMarket.prefab");
    if (handle.Status() != plat::AsyncOperationStatus::Succeeded) throw std::runtime_error("no market page template");
    if (withPage) {
      page = plat::GameObject::Instantiate(*handle.Result());
    }
  }
  ~MarketPageScene() {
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

void RunMarketPageFrames(benchmark::State& state, bool withPage) {
  MarketPageScene scene(withPage);
  for (int i = 0; i < 30; ++i) scene.Frame();  // steady state
  std::int64_t frames = 0;
  const auto before = g_marketPageBenchAllocations.load();
  for (auto _ : state) {
    scene.Frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(g_marketPageBenchAllocations.load() - before) / static_cast<double>(frames));
}

void BM_MarketPageIdleFrame(benchmark::State& state) { RunMarketPageFrames(state, true); }
BENCHMARK(BM_MarketPageIdleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_MarketPageSceneWithoutPage(benchmark::State& state) { RunMarketPageFrames(state, false); }
BENCHMARK(BM_MarketPageSceneWithoutPage)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kiv::bench::RatioReporter reporter({{"BM_MarketPageIdleFrame/repeats:5", "BM_MarketPageSceneWithoutPage/repeats:5",
                                       "idle market page / the scene without it"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
