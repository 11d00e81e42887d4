// The home deck editor's skill-effect preview over 16 cells with 5,000 cached tackles and
// 1,000 cached items: the preview as the page runs it (its id index checked against the
// cached lists, then the sums) against the same sums over a map built once beforehand (aim:
// within 2x); and the first preview after a list reload, which builds the index again.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/domain/item/ItemInfo.h"
#include "game/domain/tackle/TackleInfo.h"
#include "game/home/preview/HomeSkillEffectPreview.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"

namespace {

using nerolu::HomePreviewLookup;
using nerolu::HomeSkillEffectPreview;

struct PreviewBenchData {
  nerolu::TackleEntityList tackles;
  nerolu::ItemEntityList items;
  std::vector<nerolu::PreviewDeckCell> cells;
};

const PreviewBenchData& PreviewData() {
  static const PreviewBenchData data = [] {
    static const char* const effects[] = {"BONUS", "AUTO_REPAIR", "SHIELD", "LURE_BOOST", "REEL_BOOST", "REVIVAL"};
    static const char* const ranges[] = {"SELF", "VERTICAL", "HORIZONTAL", "CROSS", "ALL", "SAME_LURE_TYPE", "CROSS_NEIGHBOR"};
    static const char* const lures[] = {"BUG", "SHRIMP", "ZAVO"};
    PreviewBenchData d;
    d.tackles.Tackles = std::make_shared<std::vector<nerolu::TackleEntity>>();
    for (int i = 0; i < 5000; ++i) {
      auto t = std::make_shared<nerolu::Tackle>();
      t->id = std::to_string(100000000000ull + static_cast<unsigned long long>(i));
      t->lureType = lures[i % 3];
      t->skill = std::make_shared<nerolu::TackleSkill>();
      t->skill->effectType = effects[i % 6];
      t->skill->level = 1 + i % 3;
      t->skill->rangeType = ranges[i % 7];
      t->skill->value = std::to_string(5 + i % 20);
      d.tackles.Tackles->emplace_back(t);
    }
    d.items.Items = std::make_shared<std::vector<nerolu::ItemEntity>>();
    for (int i = 0; i < 1000; ++i) {
      auto it = std::make_shared<nerolu::Item>();
      it->id = std::to_string(900000000000ull + static_cast<unsigned long long>(i));
      it->itemMaster = std::make_shared<nerolu::ItemMaster>();
      it->itemMaster->skill = std::make_shared<nerolu::ItemSkill>();
      it->itemMaster->skill->effectType = effects[(i + 1) % 6];
      it->itemMaster->skill->rangeType = ranges[(i + 2) % 7];
      it->itemMaster->skill->value = "3.5";
      d.items.Items->emplace_back(it);
    }
    // The deck's tackles spread over the whole list, an item on every other cell.
    for (int p = 1; p <= 16; ++p) {
      const auto& tackle = (*d.tackles.Tackles)[static_cast<std::size_t>((p - 1) * 311 + 17)].Tackle;
      const auto& item = (*d.items.Items)[static_cast<std::size_t>(p * 61)].Item;
      d.cells.push_back(nerolu::PreviewDeckCell{p, nerolu::LandId(std::string("7")), nerolu::TackleId(tackle->id),
                                                p % 2 ? nerolu::ItemId(item->id) : nerolu::ItemId(std::string("-1"))});
    }
    return d;
  }();
  return data;
}

// As the page runs it: the view model's lookup checked against the lists, then the sums.
void BM_PreviewAsThePageRunsIt(benchmark::State& state) {
  const auto& d = PreviewData();
  HomePreviewLookup lookup;
  for (auto _ : state) {
    lookup.Refresh(&d.tackles, &d.items);
    auto info = HomeSkillEffectPreview::Calculate(d.cells, 6, lookup);
    benchmark::DoNotOptimize(info);
  }
}
BENCHMARK(BM_PreviewAsThePageRunsIt);

// The floor: the same sums over a map built before the loop.
void BM_PreviewOverPrebuiltMap(benchmark::State& state) {
  const auto& d = PreviewData();
  const auto lookup = HomePreviewLookup::Build(&d.tackles, &d.items);
  for (auto _ : state) {
    auto info = HomeSkillEffectPreview::Calculate(d.cells, 6, lookup);
    benchmark::DoNotOptimize(info);
  }
}
BENCHMARK(BM_PreviewOverPrebuiltMap);

// The first preview after the tackle list was reloaded: the index is built again.
void BM_PreviewAfterAListReload(benchmark::State& state) {
  const auto& d = PreviewData();
  for (auto _ : state) {
    const auto lookup = HomePreviewLookup::Build(&d.tackles, &d.items);
    auto info = HomeSkillEffectPreview::Calculate(d.cells, 6, lookup);
    benchmark::DoNotOptimize(info);
  }
}
BENCHMARK(BM_PreviewAfterAListReload);

}  // namespace

