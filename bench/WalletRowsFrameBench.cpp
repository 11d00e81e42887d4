// The wallet's holdings part with its tackle pull-down open on 500 NFTs: a frame (the
// engine's step and the view updater's pass) with the part built from the client's templates
// (its list frame, the virtual list's rows of NFT cards), against the same frame of the same
// scene without the part, with the heap allocations of each frame (aim: none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "bench/support/RatioReporter.h"
#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFT.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/list/VirtualList.h"

namespace {
// Counts calls to the replaced operator new while frames are stepped, and reports the average per
// frame beside the frame time. Both benchmarks build the same engine, asset store, registries and
// loader; one of them also instantiates the holdings part, fills it with 500 entries and opens its
// pull-down. Setup and a warm-up run before the counter is sampled, so the figure covers the
// measured frames alone. A custom main passes both results to a reporter that pairs them by name.
std::atomic<std::int64_t> g_walletRowsBenchAllocations{0};

// Out of line, so that the compiler does not pair the replaced operator new with free().
[[gnu::noinline]] void* WalletRowsBenchAllocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void WalletRowsBenchRelease(void* p) noexcept { std::free(p); }
}  // namespace

// Every heap allocation through operator new is counted.
void* operator new(std::size_t size) {
  // The count needs atomicity but orders no other memory, so relaxed is enough. Allocations from
  // any thread are included.
  g_walletRowsBenchAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = WalletRowsBenchAllocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { WalletRowsBenchRelease(p); }
// The sized form is replaced as well, so that memory from the replaced operator new goes back
// through free whichever form the compiler calls.
void operator delete(void* p, std::size_t) noexcept { WalletRowsBenchRelease(p); }

namespace {

using namespace nerolu;

constexpr int kWalletRowsBenchNfts = 500;

/// The client's assets, with or without the holdings part and its open pull-down.
struct WalletRowsScene {
  // Declared first and so destroyed last, after the store, the updater and the game objects below.
  plat::Engine engine;
  std::unique_ptr<plat::AssetStore> store;
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  std::unique_ptr<kiv::KivView> viewFacade;
  std::shared_ptr<plat::GameObject> loaderObject;
  std::unique_ptr<AssetUtil> assets;
  std::shared_ptr<plat::GameObject> tab;

  explicit WalletRowsScene(bool withPart) {
    const std::filesystem::path root = std::filesystem::path(NEROLU_SOURCE_DIR) / "assets";
    store = std::make_unique<plat::AssetStore>(
        plat::AssetStoreSettings{root, std::filesystem::temp_directory_path() / "nerolu-bench-wallet-rows-cache", nullptr});
    viewFacade = std::make_unique<kiv::KivView>(updater);
    plat::UIComponentTypes::RegisterAll();
    kiv::FrameworkComponentRegistry::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    loaderObject = plat::GameObject::Create("Loader");
    const auto loader = loaderObject->AddComponent<AssetLoader>();
    auto started = loader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(started);
    assets = std::make_unique<AssetUtil>(loader);
    tab = plat::GameObject::CreateUI("Tab");
    // Everything above is common to both scenes, so the difference between their frames comes from
    // the part. Without it, the tab stays an empty object.
    if (!withPart) return;
    auto made = UISwitchingDisplayOfTokenAndNFT::InstantiateAsync(tab->transform(), {});
    const auto part = engine.RunUntilComplete(made);
    auto pullDown = std::make_shared<UITransferNFTPullDownViewModel>();
    pullDown->DisplayNftType = ENonFungibleTokenType::TACKLE;
    for (int i = 0; i < kWalletRowsBenchNfts; ++i) {
      auto entry = std::make_shared<UICommonTransferNFTListItemViewModel>();
      entry->TransferNftViewModel = std::make_shared<UITransferNFTViewModel>();
      // Gives every entry a distinct id, from 100000 to 100499.
      entry->TransferNftViewModel->AssetId = std::to_string(100000 + i);
      entry->TransferNftViewModel->TackleStatusViewModel = std::make_shared<UITackleStatusViewModel>();
      pullDown->TransferNftViewModelListData.push_back(std::move(entry));
    }
    auto model = std::make_shared<UISwitchingDisplayOfTokenAndNFTViewModel>();
    model->InitDisplayTab = UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList;
    model->DisplayTransferNftPullDownDataList.push_back(pullDown);
    // The part receives its model before its pull-downs are asked for, as they come from the
    // model's list.
    auto init = part->InitializeAsync(model, true, {});
    engine.RunUntilComplete(init);
    const auto pullDowns = part->PullDowns();
    if (pullDowns.empty()) throw std::runtime_error("the holdings part built no pull-down");
    pullDowns.front()->PushPullDownBtn();
    // A pull-down that stayed closed would make the benchmark time a much cheaper frame, so setup
    // fails instead.
    if (!part->IsOpenNftPullDown()) throw std::runtime_error("the pull-down did not open");
    // Frames run between opening and the check below, which looks at the list's rows.
    for (int i = 0; i < 5; ++i) Frame();
    const auto frame = pullDowns.front()->listFrame.Get(*pullDowns.front());
    const auto list = frame ? frame->ListOf(CommonListType::WalletHaveNft) : nullptr;
    const auto rows = list ? list->gameObject().GetComponent<plat::VirtualList>() : nullptr;
    // ItemCount is the number of data entries, while PoolSize is the number of row objects that
    // show them. The first must be 500 and the second merely above zero, as a virtual list does
    // not need a row object for every entry.
    if (!rows || rows->ItemCount() != kWalletRowsBenchNfts || rows->PoolSize() == 0)
      throw std::runtime_error("the open pull-down does not list its NFTs in cards");
  }
  // The tab is destroyed while the assets facade and the loader still exist. Two more frames run
  // after the objects are gone and before the assets they used are unloaded.
  ~WalletRowsScene() {
    plat::Object::DestroyImmediate(tab.get());
    assets.reset();
    plat::Object::DestroyImmediate(loaderObject.get());
    engine.StepFrames(2);
    kiv::AddressableController::UnloadAll();
    kiv::AddressableController::Clear();
  }
  void Frame() {
    engine.StepFrame();
    updater->ViewUpdate();
  }
};

void RunWalletRowsFrames(benchmark::State& state, bool withPart) {
  WalletRowsScene scene(withPart);
  for (int i = 0; i < 30; ++i) scene.Frame();  // steady state: rows drawn, pictures settled
  std::int64_t frames = 0;
  // Sampled after the warm-up, so that building the scene and its first draws are left out. With
  // 200 further allocations over 100 frames, the counter below reports 2.
  const auto before = g_walletRowsBenchAllocations.load();
  for (auto _ : state) {
    scene.Frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(g_walletRowsBenchAllocations.load() - before) / static_cast<double>(frames));
}

void BM_WalletNftPullDownOpenFrame(benchmark::State& state) { RunWalletRowsFrames(state, true); }
// The repetition count becomes part of the benchmark's name as "/repeats:5". The names given to
// the reporter in main contain that suffix, so both places must change together.
BENCHMARK(BM_WalletNftPullDownOpenFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_WalletRowsSceneWithoutPart(benchmark::State& state) { RunWalletRowsFrames(state, false); }
BENCHMARK(BM_WalletRowsSceneWithoutPart)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The pair is given as numerator and then denominator, as its label reads: the open pull-down
  // over the scene without it.
  kiv::bench::RatioReporter reporter({{"BM_WalletNftPullDownOpenFrame/repeats:5", "BM_WalletRowsSceneWithoutPart/repeats:5",
                                       "open 500-NFT pull-down / the scene without it"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
