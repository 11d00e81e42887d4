// The ranking page's mode switch: the page's template from the client's assets, opened over
// a view model that holds N rows in each of its three lists (season, communities, players),
// switched community -> player -> season -> community (the three switches a player makes)
// and timed, with the heap allocations of each switch counted; 50 and 5,000 rows in the same
// run, so that what a switch costs per row held shows beside what it costs at all. Each list's
// rows are built once, as the page's loads build them (CommonListRows), and a switch hands the
// list frame, the shown list and its scroll list that one list: allocations_per_row is 0 (what
// a switch allocates is the same for 50 rows as for 5,000: the rows in view are rebound).

#include <benchmark/benchmark.h>

#include <any>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/ranking/UIRanking.h"
#include "game/pages/ranking/UIRankingMainViewModel.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/assets/AssetStore.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/ui/component/UIComponentTypes.h"

namespace {
std::atomic<std::int64_t> g_rankingSwitchAllocations{0};

// Out of line, so that the compiler does not pair the replaced operator new with free().
[[gnu::noinline]] void* RankingSwitchAllocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void RankingSwitchRelease(void* p) noexcept { std::free(p); }
}  // namespace

// Every heap allocation through operator new is counted (the whole program's, so the other
// benchmarks of this program count too; only this file reads the count).
void* operator new(std::size_t size) {
  g_rankingSwitchAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = RankingSwitchAllocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { RankingSwitchRelease(p); }
void operator delete(void* p, std::size_t) noexcept { RankingSwitchRelease(p); }

namespace {

using namespace nerolu;

/// The page's view model with `rows` rows in each list and both terms running; it asks no
/// server.
class HeldRowsViewModel final : public UIRankingMainViewModel {
 public:
  explicit HeldRowsViewModel(int rows) : rows_(rows) {}
  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override {
    IsRankingTerm = true;
    IsCommunityEventTerm = true;
    SeasonName = "Season 1";
    MyCommunityName = "Deep Sea Club";
    for (int i = 0; i < rows_; ++i) {
      RankingListViewModel.push_back(Row(RankingDetailDisplayMode::Normal, i));
      CommunityRankingListViewModel.push_back(Row(RankingDetailDisplayMode::Community, i));
      GlobalRankingListViewModel.push_back(Row(RankingDetailDisplayMode::Player, i));
    }
    ListFrameViewModel = std::make_shared<UICommonListFrameViewModel>();
    ListFrameViewModel->DisplayType = CommonListType::Ranking;
    ListFrameViewModel->CreateTypeList = {CommonListType::Ranking};
    RankingListRows = CommonListRows::Of(RankingListViewModel);
    CommunityRankingListRows = CommonListRows::Of(CommunityRankingListViewModel);
    GlobalRankingListRows = CommonListRows::Of(GlobalRankingListViewModel);
    ListFrameViewModel->DisplayDataList = RankingListRows;
    co_return;
  }

 private:
  static std::shared_ptr<UICommonRankingListItemViewModel> Row(RankingDetailDisplayMode mode, int i) {
    auto info = std::make_shared<UIRankingDetailInfoViewModel>();
    info->DisplayMode = mode;
    info->RankNum = i + 1;
    info->UserName = "Angler " + std::to_string(i);
    info->ScoreModeDisplayName = mode == RankingDetailDisplayMode::Community ? "Club " + std::to_string(i) : info->UserName;
    info->Score = std::to_string(100000 - i);
    info->GroupId = std::to_string(i + 1);
    auto row = std::make_shared<UICommonRankingListItemViewModel>();
    row->DetailInfo = std::move(info);
    return row;
  }
  int rows_;
};

/// The client's assets with the ranking page's template opened over HeldRowsViewModel.
struct RankingSwitchScene {
  plat::Engine engine;
  std::unique_ptr<plat::AssetStore> store;
  std::unique_ptr<plat::LocalizationSystem> localization;
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  std::unique_ptr<kiv::KivView> viewFacade;
  std::shared_ptr<plat::di::Container> container;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIRanking> page;

  explicit RankingSwitchScene(int rows) {
    const std::filesystem::path assets = std::filesystem::path(NEROLU_SOURCE_DIR) / "assets";
    store = std::make_unique<plat::AssetStore>(
        plat::AssetStoreSettings{assets, std::filesystem::temp_directory_path() / "nerolu-bench-ranking-switch-cache", nullptr});
    localization = std::make_unique<plat::LocalizationSystem>(*store);
    viewFacade = std::make_unique<kiv::KivView>(updater);
    plat::UIComponentTypes::RegisterAll();
    kiv::FrameworkComponentRegistry::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    PagesComponentRegistry::RegisterAll();
    auto handle = store->LoadAsset<plat::GameObject>("Game/UI/UIRanking.prefab");
    if (handle.Status() != plat::AsyncOperationStatus::Succeeded) throw std::runtime_error("no ranking page template");
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<UIRankingMainViewModel>(std::make_shared<HeldRowsViewModel>(rows));
    container = builder.Build();
    object = plat::GameObject::Instantiate(*handle.Result());
    page = object->GetComponent<UIRanking>();
    if (!page) throw std::runtime_error("the template holds no ranking page");
    page->Inject(*container);
    auto open = page->InitializeMainUIAsync("Home", "Ranking", {}, {});
    engine.RunUntilComplete(open);
    for (int i = 0; i < 10; ++i) Frame();
    if (page->CurrentRankingMode() != UIRanking::RankingMode::CommunityRanking)
      throw std::runtime_error("the page did not open on the community ranking");
  }
  ~RankingSwitchScene() {
    page.reset();
    plat::Object::DestroyImmediate(object.get());
    engine.StepFrames(2);
    container->Dispose();
    localization.reset();
    kiv::AddressableController::UnloadAll();
    kiv::AddressableController::Clear();
  }
  void Frame() {
    engine.StepFrame();
    updater->ViewUpdate();
  }
  /// The rows the list frame shows now.
  [[nodiscard]] std::size_t ShownRows() const {
    const auto frame = page->listFrame.Get(*page);
    const auto model = frame ? frame->CurrentViewModel() : nullptr;
    return model ? model->DisplayDataList.size() : 0;
  }
};

void BM_RankingModeSwitch(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  RankingSwitchScene scene(rows);
  constexpr UIRanking::RankingMode kCycle[] = {UIRanking::RankingMode::PlayerRanking, UIRanking::RankingMode::NormalRanking,
                                               UIRanking::RankingMode::CommunityRanking};
  // One cycle first, so that what the first switch of each mode makes once is not counted.
  for (const auto mode : kCycle) scene.page->SetRankingMode(mode);
  if (scene.ShownRows() != static_cast<std::size_t>(rows)) throw std::runtime_error("the switch did not draw the rows held");
  std::int64_t switches = 0;
  const auto before = g_rankingSwitchAllocations.load();
  for (auto _ : state) {
    for (const auto mode : kCycle) scene.page->SetRankingMode(mode);
    switches += 3;
  }
  const double allocations = static_cast<double>(g_rankingSwitchAllocations.load() - before);
  state.counters["rows"] = rows;
  state.counters["allocations_per_switch"] = allocations / static_cast<double>(switches);
  state.counters["allocations_per_row"] = allocations / static_cast<double>(switches) / rows;
  state.counters["switch_us"] =
      benchmark::Counter(static_cast<double>(switches), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RankingModeSwitch)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
