// The fishing deck's hot paths: a range query for every source and shape against a
// lookup in a table computed beforehand (aim: within 3x); filling the 16 cell view models
// of a fresh deck from a server deck against a plain loop copying the same fields into 16
// structs (aim: within 5x).

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <cstdint>
#include <vector>

#include "game/deck/cell/FishingDeckCellViewModel.h"
#include "game/deck/grid/DeckSkillRangeCalculator.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"

namespace {

using nerolu::DeckSkillRangeCalculator;
using Shape = DeckSkillRangeCalculator::SkillRangeShape;

// The deck is full: all sixteen positions are listed. The vector is built on the first call and
// then returned by reference, so later queries in the timed loops don't pay for building it.
const std::vector<std::int32_t>& BenchActive() {
  static const std::vector<std::int32_t> active{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  return active;
}

// Gives the positions three lure values in rotation (1 gives 1, 2 gives 2, 3 gives 0, 16 gives 1),
// so consecutive positions always differ and the answers are the same in every run.
nerolu::ELureType BenchLure(std::int32_t p) { return static_cast<nerolu::ELureType>(p % 3); }

void BM_RangeQueryAllSourcesAndShapes(benchmark::State& state) {
  // Made once, before timing, so that turning the function into a resolver isn't counted with the
  // queries.
  const DeckSkillRangeCalculator::LureTypeResolver resolver = BenchLure;
  for (auto _ : state) {
    // One iteration is 16 x 10 = 160 queries. BM_RangeTableLookup must keep the same two loops, or
    // the two times no longer compare.
    for (std::int32_t source = 1; source <= 16; ++source)
      for (int s = 0; s < 10; ++s) {
        auto r = DeckSkillRangeCalculator::GetPositionsInRange(source, BenchActive(), resolver, static_cast<Shape>(s));
        benchmark::DoNotOptimize(r.data());
      }
  }
}
BENCHMARK(BM_RangeQueryAllSourcesAndShapes);

// The same answers copied out of a table made once: the floor a query could reach.
void BM_RangeTableLookup(benchmark::State& state) {
  const DeckSkillRangeCalculator::LureTypeResolver resolver = BenchLure;
  // Seventeen rows let the 1-based source index the table directly; row 0 stays empty and is never
  // read.
  std::array<std::array<std::vector<std::int32_t>, 10>, 17> table;
  for (std::int32_t source = 1; source <= 16; ++source)
    for (int s = 0; s < 10; ++s)
      table[source][s] = DeckSkillRangeCalculator::GetPositionsInRange(source, BenchActive(), resolver, static_cast<Shape>(s));
  for (auto _ : state) {
    for (std::int32_t source = 1; source <= 16; ++source)
      for (int s = 0; s < 10; ++s) {
        // Copied by value on purpose: each pass then pays for a vector of its own. Binding a
        // reference would leave little but the indexing to time.
        std::vector<std::int32_t> r = table[source][s];
        benchmark::DoNotOptimize(r.data());
      }
  }
}
BENCHMARK(BM_RangeTableLookup);

// Builds the deck both cell benchmarks read. Every position has a land; 4, 8, 12 and 16 have no
// tackle, and only multiples of 3 have an item. That covers all the mixes: 3 has both, 1 only a
// tackle, 12 only an item, 4 neither.
std::vector<std::shared_ptr<nerolu::DeckItem>> BenchDeckItems() {
  std::vector<std::shared_ptr<nerolu::DeckItem>> items;
  for (int p = 1; p <= 16; ++p) {
    auto item = std::make_shared<nerolu::DeckItem>();
    item->position = p;
    item->land = std::make_shared<nerolu::Land>();
    item->land->id = std::to_string(7000 + p);
    item->land->capacity = 10 + p;
    item->land->usageRate = 5 * p;
    // The picture texts here and below have 30 characters or more, past the inline storage of the
    // usual std::string, so copying one costs a heap allocation.
    item->land->imageUrl1024 = "https://img.example/land/" + std::to_string(p) + "/1024.png";
    item->land->imageUrl512 = "https://img.example/land/" + std::to_string(p) + "/512.png";
    item->land->maskImageUrl = "https://img.example/land/" + std::to_string(p) + "/mask.png";
    item->land->imagePoolCenterX = 0.5f;
    item->land->imagePoolCenterY = 0.25f;
    if (p % 4 != 0) {
      item->tackle = std::make_shared<nerolu::Tackle>();
      item->tackle->id = std::to_string(9000 + p);
      item->tackle->imageUrl = "https://img.example/tackle/" + std::to_string(p) + ".png";
      item->tackle->brokenImageUrl = "https://img.example/tackle/" + std::to_string(p) + "b.png";
      item->tackle->durabilityHearts = 2.5f;
      // True for 5, 10 and 15 only.
      item->tackle->broken = p % 5 == 0;
    }
    if (p % 3 == 0) {
      item->item = std::make_shared<nerolu::Item>();
      item->item->itemMaster = std::make_shared<nerolu::ItemMaster>();
      item->item->itemMaster->imageUrl = "https://img.example/item/" + std::to_string(p) + ".png";
    }
    items.push_back(item);
  }
  return items;
}

void BM_FillSixteenCellViewModels(benchmark::State& state) {
  const auto items = BenchDeckItems();
  // The deck is built outside the loop; making the cells, filling them and destroying them at the
  // end of each pass are all timed.
  for (auto _ : state) {
    std::vector<std::shared_ptr<nerolu::FishingDeckCellViewModel>> cells;
    cells.reserve(items.size());
    for (const auto& item : items) {
      auto cell = std::make_shared<nerolu::FishingDeckCellViewModel>();
      cell->SetDeckItem(*item, nerolu::ELandImageSize::W1024);
      cells.push_back(std::move(cell));
    }
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_FillSixteenCellViewModels);

// The floor: the same fields copied into 16 plain structs, allocated the same way.
struct BenchPlainCell {
  std::int32_t position = 0;
  // Optional, so that a missing text stays distinct from an empty one.
  std::optional<std::string> tackleId, landId, landImage, mask, tackleImage, brokenImage, itemImage;
  float poolX = 0, poolY = 0, usage = 0, hearts = 0;
  std::int32_t capacity = 0;
  bool broken = false;
};

void BM_CopySixteenPlainCells(benchmark::State& state) {
  const auto items = BenchDeckItems();
  for (auto _ : state) {
    std::vector<std::shared_ptr<BenchPlainCell>> cells;
    cells.reserve(items.size());
    for (const auto& item : items) {
      auto c = std::make_shared<BenchPlainCell>();
      c->position = item->position;
      // Position 4, without a tackle, gets "-1". The fallback is spelled as an optional because
      // both branches of the conditional need a common type.
      c->tackleId = item->tackle ? item->tackle->id : std::optional<std::string>("-1");
      // Read without a null check: BenchDeckItems gives every position a land.
      c->landId = item->land->id;
      c->landImage = item->land->imageUrl1024;
      c->mask = item->land->maskImageUrl;
      c->poolX = item->land->imagePoolCenterX;
      c->poolY = item->land->imagePoolCenterY;
      // Without a tackle this field holds an empty text, while the broken picture on the next line
      // holds no value at all.
      c->tackleImage = item->tackle ? item->tackle->imageUrl : std::optional<std::string>(std::string());
      c->brokenImage = item->tackle ? item->tackle->brokenImageUrl : std::nullopt;
      // Testing the item alone is enough, since BenchDeckItems sets its master together with it.
      c->itemImage = item->item ? item->item->itemMaster->imageUrl : std::nullopt;
      c->capacity = item->land->capacity;
      c->usage = static_cast<float>(item->land->usageRate);
      c->hearts = item->tackle ? item->tackle->durabilityHearts : 0.0f;
      // The null test comes first, so position 4 gives false without touching a tackle; position 5
      // gives true.
      c->broken = item->tackle && item->tackle->broken;
      cells.push_back(std::move(c));
    }
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_CopySixteenPlainCells);

}  // namespace
