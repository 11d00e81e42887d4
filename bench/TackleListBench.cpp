// The tackle list over 2,000 tackles, each against a plain loop over the same records in
// the same run (aim: within 2x):
//   load to rows     server records to cards, rows, the cache and the opening pass
//                    ("Collect" downwards) | the cards, std::stable_sort, rows of two
//   filter and sort  a pass with every filter group set and the level sort | the same
//                    tests inline, std::stable_sort, rows of two
//   re-sort only     the HP sort of the shown entries | std::stable_sort by HP
// and, reported beside them, the save-file read and decipher with which every list load
// begins (the tackle list's choices, through the data API under the save name's lock).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "game/pages/tackle/list/UITackleListMainViewModel.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/Enums.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kTackleListBenchCount = 2000;
using nerolu::TackleListTackleEntries;

// Makes the same records on every call, because the generator starts from a fixed seed. A
// benchmark and its plain partner can therefore each call it and still work on equal data.
std::vector<std::shared_ptr<nerolu::Tackle>> TackleListBenchRecords() {
  static const char* lures[] = {"BUG", "SHRIMP", "ZAVO"};
  static const char* reels[] = {"MANUAL", "AUTOMATIC", "HYBRID"};
  static const char* rarities[] = {"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"};
  static const char* effects[] = {"BONUS", "AUTO_REPAIR", "SHIELD", "LURE_BOOST", "REEL_BOOST", "REVIVAL"};
  static const char* ranges[] = {"SELF", "VERTICAL", "HORIZONTAL", "CROSS", "ALL"};
  std::vector<std::shared_ptr<nerolu::Tackle>> records;
  unsigned state = 2024;
  const auto next = [&](unsigned bound) {
    // Unsigned arithmetic wraps, which the generator relies on. The result is taken from the upper
    // bits, as the low bits of such a generator repeat quickly. The first step from 2024 gives
    // 131874305; shifted by 16 that is 2012, and 2012 % 3 is 2, so the first lure is "ZAVO".
    // Adding or moving a draw changes the records after it.
    state = state * 1103515245u + 12345u;
    return (state >> 16) % bound;
  };
  for (int i = 0; i < kTackleListBenchCount; ++i) {
    auto t = std::make_shared<nerolu::Tackle>();
    // The ids start at 2^53 + 1, which a double cannot hold exactly, so they have to stay text or
    // 64-bit integers to remain distinct.
    t->id = std::to_string(9007199254740993ULL + static_cast<unsigned>(i));
    t->lureType = lures[next(3)];
    t->reelType = reels[next(3)];
    t->rarity = rarities[next(5)];
    t->level = static_cast<std::int32_t>(1 + next(40));  // many ties
    // Gives 0 to 3 hearts in half steps.
    t->durabilityHearts = 0.5 * next(7);
    t->broken = next(10) == 0;
    t->mintingCount = static_cast<std::int32_t>(next(8));
    // The day runs from 10 to 27 and the hour from 0 to 9, so the text keeps its fixed width
    // without padding. That is at most 180 different times for 2,000 records, so the sort by time
    // meets many ties too.
    t->createdAt = "2026-12-" + std::to_string(10 + next(18)) + "T0" + std::to_string(next(10)) + ":00:00.000Z";
    t->status = "USABLE";
    t->skill = std::make_shared<nerolu::TackleSkill>();
    // Levels run from 0 to 3; the plain filter below drops cards whose current skill level is
    // under 1.
    t->skill->level = static_cast<std::int32_t>(next(4));
    t->skill->effectType = effects[next(6)];
    t->skill->rangeType = ranges[next(5)];
    records.push_back(t);
  }
  return records;
}

// A list view model wired to its filter and sort choices. Both hold the same choices object, so a
// later SetEveryFilter reaches the view model without another assignment.
struct TackleListBenchPage {
  TackleListBenchPage() {
    viewModel->ListFrameViewModel = std::make_shared<nerolu::UICommonListFrameViewModel>();
    viewModel->SortFilterTackleListDialogViewModel = choices;
    choices->SortDisplayOrder = "Collect";
    // The loop takes the address of each pointer in order to replace it. Each filter gets a vector
    // of its own, which SetEveryFilter needs, as it writes through these pointers.
    for (auto* list : {&choices->FilterDisplayLureList, &choices->FilterDisplayReelList, &choices->FilterDisplayRarityList,
                       &choices->FilterDisplayAvailableList, &choices->FilterDisplaySkillEffectList,
                       &choices->FilterDisplaySkillRangeList})
      *list = std::make_shared<std::vector<std::string>>();
    // The bounds 0 to 7 cover every minting count the records can hold, so this range excludes
    // nothing.
    choices->FilterDisplayMintTimesBottom = 0;
    choices->FilterDisplayMintTimesTop = 7;
  }
  void SetEveryFilter() {
    *choices->FilterDisplayLureList = {"bug", "SHRIMP", "Zavo"};
    *choices->FilterDisplayReelList = {"MANUAL", "AUTOMATIC", "HYBRID"};
    *choices->FilterDisplayRarityList = {"common", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"};
    *choices->FilterDisplayAvailableList = {"Available"};
    *choices->FilterDisplaySkillEffectList = {"BONUS", "AUTO_REPAIR", "SHIELD", "LURE_BOOST", "REEL_BOOST", "REVIVAL"};
    *choices->FilterDisplaySkillRangeList = {"SELF", "VERTICAL", "HORIZONTAL", "CROSS", "ALL"};
    // Narrows the range to 1 to 6, the same inclusive bounds as the plain loop's MintValue test;
    // records with 0 or 7 mintings drop out. The lists above name every lure, reel, rarity, effect
    // and range that the records use, so those tests cost time but reject no record by its name.
    choices->FilterDisplayMintTimesBottom = 1;
    choices->FilterDisplayMintTimesTop = 6;
    choices->SortDisplayOrder = "TackleLV";
  }
  // Declared before the view model and initialised with it before the constructor body runs, which
  // then connects the two.
  std::shared_ptr<nerolu::UISortFilterTackleListDialogViewModel> choices =
      std::make_shared<nerolu::UISortFilterTackleListDialogViewModel>();
  std::shared_ptr<nerolu::UITackleListMainViewModel> viewModel = std::make_shared<nerolu::UITackleListMainViewModel>();
};

// Makes one new card per record, in record order. The load benchmarks call it inside their timed
// loops, so the card building counts on both sides; the filter and sort benchmarks call it once
// beforehand.
TackleListTackleEntries TackleListBenchCards(const std::vector<std::shared_ptr<nerolu::Tackle>>& records) {
  TackleListTackleEntries cards;
  cards.reserve(records.size());
  for (const auto& r : records) {
    auto card = std::make_shared<nerolu::UITackleDetailInfoViewModel>();
    card->SetTackle(*r);
    cards.push_back({std::move(card)});
  }
  return cards;
}

// Rows of two, as a plain loop makes them.
std::vector<std::shared_ptr<nerolu::UICommonTackleListItemViewModel>> TackleListBenchPlainRows(const TackleListTackleEntries& e) {
  // Five entries give the rows (0,1), (2,3) and (4); no entries give no rows.
  std::vector<std::shared_ptr<nerolu::UICommonTackleListItemViewModel>> rows;
  rows.reserve(e.size() / 2 + 1);
  // Written as i + 1 < size, because size - 1 would wrap to a huge number for an empty list.
  for (std::size_t i = 0; i + 1 < e.size(); i += 2)
    rows.push_back(std::make_shared<nerolu::UICommonTackleListItemViewModel>(
        std::vector<nerolu::UICommonTackleListItemViewModel::ListData>{e[i], e[i + 1]}));
  // An empty list has an even size, so back() is reached only when there is a last entry.
  if (e.size() % 2 == 1)
    rows.push_back(std::make_shared<nerolu::UICommonTackleListItemViewModel>(
        std::vector<nerolu::UICommonTackleListItemViewModel::ListData>{e.back()}));
  return rows;
}

void BM_TackleListLoadToRows(benchmark::State& state) {
  const auto records = TackleListBenchRecords();
  TackleListBenchPage page;
  for (auto _ : state) {
    // The rows come first, then the cache, then the opening pass, the same order as in the set-up
    // of the filter benchmark. The choices are as the page's constructor left them: empty lists,
    // the full minting range and "Collect".
    nerolu::PairTackleListRows(page.viewModel->TackleListData, TackleListBenchCards(records));
    page.viewModel->CreateAllTackleListDataCache();
    page.viewModel->FilterTackleListData();
    benchmark::DoNotOptimize(page.viewModel->TackleListData.data());
  }
}
BENCHMARK(BM_TackleListLoadToRows);

void BM_TackleListLoadToRowsPlain(benchmark::State& state) {
  const auto records = TackleListBenchRecords();
  // The shown rows are replaced by the next load's, as on the page: the previous ones live
  // until the new ones are made.
  std::vector<std::shared_ptr<nerolu::UICommonTackleListItemViewModel>> shown;
  for (auto _ : state) {
    auto cards = TackleListBenchCards(records);
    // With the operands swapped, the later time comes first. Stability keeps cards with equal
    // times in record order.
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
      return b.DetailInfo->AcquiredAt.Ticks() < a.DetailInfo->AcquiredAt.Ticks();
    });
    shown = TackleListBenchPlainRows(cards);
    benchmark::DoNotOptimize(shown.data());
  }
}
BENCHMARK(BM_TackleListLoadToRowsPlain);

void BM_TackleListFilterAndSortEveryFilter(benchmark::State& state) {
  TackleListBenchPage page;
  nerolu::PairTackleListRows(page.viewModel->TackleListData, TackleListBenchCards(TackleListBenchRecords()));
  page.viewModel->CreateAllTackleListDataCache();
  // Set after the cache is made and outside the loop, so the timed part is FilterTackleListData
  // alone, run again and again on the same page.
  page.SetEveryFilter();
  for (auto _ : state) {
    page.viewModel->FilterTackleListData();
    benchmark::DoNotOptimize(page.viewModel->TackleListData.data());
  }
  // Reports how many tackles the last pass left, so a filter that suddenly drops everything shows
  // up beside the time.
  state.counters["shown"] = static_cast<double>(page.viewModel->TackleIdList.size());
}
BENCHMARK(BM_TackleListFilterAndSortEveryFilter);

void BM_TackleListFilterAndSortEveryFilterPlain(benchmark::State& state) {
  const auto cache = TackleListBenchCards(TackleListBenchRecords());
  const std::vector<std::string> lures{"BUG", "SHRIMP", "ZAVO"}, reels{"MANUAL", "AUTOMATIC", "HYBRID"},
      rarities{"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"},
      effects{"BONUS", "AUTO_REPAIR", "SHIELD", "LURE_BOOST", "REEL_BOOST", "REVIVAL"},
      ranges{"SELF", "VERTICAL", "HORIZONTAL", "CROSS", "ALL"};
  // Compares exactly, by a linear search. The page's choices spell some names in other cases, such
  // as "bug" and "Zavo", while these lists are in upper case like the records.
  const auto in = [](const std::vector<std::string>& keys, const std::string& name) {
    return std::find(keys.begin(), keys.end(), name) != keys.end();
  };
  for (auto _ : state) {
    TackleListTackleEntries kept;
    kept.reserve(cache.size());
    for (const auto& e : cache) {
      const auto& c = *e.DetailInfo;
      // Index 0 of the parts is tested as the lure and index 1 as the reel. The tests stop at the
      // first failure, so their order affects the time but not which cards are kept.
      if (!in(lures, c.TacklePartsViewModelList[0]->TypeName) || !in(reels, c.TacklePartsViewModelList[1]->TypeName) ||
          !in(rarities, c.RaritySymbolViewModel->RarityType) || !c.IsAvailable || c.CurrentSkillLevel < 1 ||
          !in(effects, nerolu::EnumText(c.SkillEffect)) || !in(ranges, nerolu::EnumText(c.SkillRange)) ||
          c.MintValue < 1 || c.MintValue > 6)
        continue;
      // Copies the entry and leaves the cache whole, as the next pass filters it again from the
      // start.
      kept.push_back(e);
    }
    // Highest level first. Cards A, B and C with levels 5, 9 and 5 come out as B, A, C, the tie
    // keeping its cache order.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
      return b.DetailInfo->TackleStatusViewModel->Level < a.DetailInfo->TackleStatusViewModel->Level;
    });
    // The ids are gathered after the sort, so they follow the shown order.
    std::vector<nerolu::TackleId> ids;
    ids.reserve(kept.size());
    for (const auto& e : kept) ids.push_back(e.DetailInfo->TackleId);
    auto rows = TackleListBenchPlainRows(kept);
    benchmark::DoNotOptimize(rows.data());
    benchmark::DoNotOptimize(ids.data());
  }
}
BENCHMARK(BM_TackleListFilterAndSortEveryFilterPlain);

void BM_TackleListReSortOnly(benchmark::State& state) {
  const auto shown = TackleListBenchCards(TackleListBenchRecords());
  for (auto _ : state) {
    // The sort works in place, so each pass starts from a fresh copy; otherwise every pass after
    // the first would sort a sorted list. The plain partner makes the same copy, so its cost is in
    // both times.
    auto entries = shown;
    nerolu::SortTackleListEntries(entries, "HP", true);
    benchmark::DoNotOptimize(entries.data());
  }
}
BENCHMARK(BM_TackleListReSortOnly);

void BM_TackleListReSortOnlyPlain(benchmark::State& state) {
  const auto shown = TackleListBenchCards(TackleListBenchRecords());
  for (auto _ : state) {
    auto entries = shown;
    // Lowest HP first, ties in record order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      return a.DetailInfo->TackleStatusViewModel->Hp < b.DetailInfo->TackleStatusViewModel->Hp;
    });
    benchmark::DoNotOptimize(entries.data());
  }
}
BENCHMARK(BM_TackleListReSortOnlyPlain);

// The engine, the facades and a saved tackle-list choice, for the whole run.
struct TackleListBenchSaveFolder {
  // The facades and the page are members with initialisers, so they exist before this body runs.
  // The folder must be there before the engine is given its path, and the key must be set before
  // the save.
  TackleListBenchSaveFolder() {
    folder = std::filesystem::temp_directory_path() / ("tackle-list-bench-" + plat::RandomText(8, "abcdefgh"));
    std::filesystem::create_directories(folder);
    plat::EngineSettings settings;
    settings.persistentDataPath = folder.string();
    engine = std::make_unique<plat::Engine>(settings);
    // The key is random and set once per environment, so the loads below can read only what this
    // environment saved.
    kiv::EncryptionUtil::SetEncryptKey(plat::RandomText(32, kiv::EncryptionUtil::PasswordChars));
    // Fills the choices first, so that the saved file holds full filter lists and not empty ones.
    page.SetEveryFilter();
    auto save = page.viewModel->SaveSortFilterTackleListDataAsync({});
    // The save has to be finished here, as the timed loads read its result.
    engine->RunUntilComplete(save);
  }
  // The view model goes while the engine and the facades are still there, then the engine, and the
  // folder last, when the engine no longer exists.
  ~TackleListBenchSaveFolder() {
    page.viewModel.reset();
    engine.reset();
    // The overload with an error code does not throw on a file system error, which matters in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  std::unique_ptr<plat::Engine> engine;
  kiv::KivDataModel models{std::make_shared<kiv::DataModelContainer>()};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  TackleListBenchPage page;
};

void BM_TackleListChoicesReadAndDecipher(benchmark::State& state) {
  // The environment belongs to one call of this function, so its set-up and the first save stay
  // outside the timed loop.
  TackleListBenchSaveFolder env;
  for (auto _ : state) {
    auto load = env.page.viewModel->LoadSortFilterTackleListDataAsync({});
    env.engine->RunUntilComplete(load);
  }
}
BENCHMARK(BM_TackleListChoicesReadAndDecipher);

}  // namespace
