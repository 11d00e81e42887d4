// The tackle repair page's material list over 2,000 tackles (rows of two as the tackle
// service's load gives them), a 16-cell deck and the default choices:
//
// BM_RepairMaterials: the page's pass: ChooseTackleRepairMaterials, the filter pass, the
//   stable sort by acquisition and the removal of the deck's tackles.
// BM_PlainLoop: a plain loop over the same cards applying the same rules (material rules,
//   mint range, deck by a linear search) and the same stable sort.
// Each reports x_plain, its time over the other one measured in the same iteration
// (BM_RepairMaterials: the aim is at most 2), and within_aim (1 or 0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/pages/tackle/list/TackleListSortFilter.h"
#include "game/pages/tackle/repair/TackleRepairMaterials.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/time/DateTime.h"

namespace {

using nerolu::TackleId;
using Rows = std::vector<std::shared_ptr<nerolu::UICommonTackleListItemViewModel>>;

// Holds the input that both loops read. Passing it as const protects the vectors but not the cards
// behind the shared pointers, and PlainLoop does write to those.
struct World {
  Rows rows;
  std::vector<TackleId> deck;
  TackleId target;
  nerolu::UISortFilterTackleListDialogViewModel choices;
};

World MakeWorld() {
  World w;
  static const nerolu::ETackleRarity rarities[] = {nerolu::ETackleRarity::COMMON, nerolu::ETackleRarity::UNCOMMON,
                                                   nerolu::ETackleRarity::RARE, nerolu::ETackleRarity::EPIC,
                                                   nerolu::ETackleRarity::LEGENDARY};
  nerolu::TackleListTackleEntries cards;
  // Each rule runs on its own modulus, so the exclusions overlap unevenly. Card 0 is both
  // unavailable and upgrading, while card 13 is dropped only for its sell label.
  for (int i = 0; i < 2000; ++i) {
    auto card = std::make_shared<nerolu::UITackleDetailInfoViewModel>();
    card->TackleId = TackleId(static_cast<std::uint64_t>(1000 + i));
    // The index (i * 7) % 5 runs 0, 2, 4, 1, 3 and repeats. Cards at multiples of five are
    // therefore COMMON, and card 3 gets 21 % 5 = 1, UNCOMMON.
    card->RaritySymbolViewModel = std::make_shared<nerolu::UIRaritySymbolViewModel>(
        rarities[(i * 7) % 5], nerolu::EUIRaritySymbolDisplayType::Default);
    card->IsAvailable = i % 11 != 0;
    card->IsShowSellLabel = i % 13 == 0;
    card->IsUpgradingLevel = i % 17 == 0;
    // Values run from 0 to 8. With the range 0 to 7 chosen below, only cards with i % 9 == 8 fall
    // outside it.
    card->MintValue = i % 9;
    // 7919 shares no factor with 2000, so the 2,000 times are all different, one second apart and
    // out of index order. Card 1 lands at second 1919 and card 2 at 1838, which gives the sort
    // real work without ties.
    card->AcquiredAt = plat::DateTime::FromUnixTimeMilliseconds(1'700'000'000'000 + static_cast<std::int64_t>((i * 7919) % 2000) * 1000);
    card->TackleStatusViewModel = std::make_shared<nerolu::UITackleStatusViewModel>();
    cards.push_back({std::move(card)});
  }
  w.target = cards[3].DetailInfo->TackleId;  // an EPIC target
  // The last cell takes index 15 * 120 + 5 = 1805. A larger deck or step must stay below the 2,000
  // cards, since the index is unchecked.
  for (int cell = 0; cell < 16; ++cell) w.deck.push_back(cards[static_cast<std::size_t>(cell * 120 + 5)].DetailInfo->TackleId);
  nerolu::PairTackleListRows(w.rows, cards);
  w.choices.SortDisplayOrder = "Collect";
  w.choices.FilterDisplayMintTimesTop = 7;
  w.choices.FilterDisplayMintTimesBottom = 0;
  return w;
}

// Built on the first call and then shared by both benchmarks, so they measure the same cards and
// the setup cost is paid once.
World& TheWorld() {
  static World world = MakeWorld();
  return world;
}

// Each step works on the entries left by the one before. Only the count is returned, which is what
// RunAgainst compares with PlainLoop.
std::size_t PagePass(const World& w) {
  auto choice = nerolu::ChooseTackleRepairMaterials(w.rows, w.target);
  auto entries = nerolu::FilterTackleListEntries(choice.materials, w.choices);
  nerolu::SortTackleListEntries(entries, w.choices.SortDisplayOrder, false);
  nerolu::RemoveTackleRepairDeckTackles(entries, w.deck, w.target);
  return entries.size();
}

bool IsCommon(const std::string& rarity) { return rarity == "COMMON"; }

std::size_t PlainLoop(const World& w) {
  std::vector<std::shared_ptr<nerolu::UITackleDetailInfoViewModel>> cards;
  cards.reserve(2000);
  for (const auto& row : w.rows)
    for (const auto& entry : *row->TackleDetailDataList) cards.push_back(entry.DetailInfo);
  // Stays empty if no card has the target's id, and an empty rarity then counts as not common.
  std::string targetRarity;
  for (const auto& c : cards)
    if (c->TackleId == w.target) targetRarity = c->RaritySymbolViewModel->RarityType;
  std::vector<std::pair<std::int64_t, std::size_t>> kept;
  kept.reserve(cards.size());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    auto& c = *cards[i];
    // Comes before the first skip, so the flag is cleared on every card, including the target and
    // those the rules reject.
    c.IsShowMintCoolTime = false;
    if (c.TackleId == w.target) continue;
    // Only the common or not common side must match: an UNCOMMON target accepts RARE and LEGENDARY
    // but rejects COMMON.
    if (IsCommon(c.RaritySymbolViewModel->RarityType) != IsCommon(targetRarity)) continue;
    if (c.IsShowSellLabel || !c.IsAvailable || c.IsUpgradingLevel) continue;
    // Both ends are inclusive. The bounds repeat the mint choices set in MakeWorld, so changing
    // those means changing these too, or the counts can differ.
    if (!(0.0f <= static_cast<float>(c.MintValue) && static_cast<float>(c.MintValue) <= 7.0f)) continue;
    kept.emplace_back(c.AcquiredAt.ToUnixTimeMilliseconds(), i);
  }
  // Newest first. Only the time is compared, so cards with equal times would keep their list
  // order.
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
  std::size_t count = 0;
  for (const auto& [at, i] : kept)
    if (std::find(w.deck.begin(), w.deck.end(), cards[i]->TackleId) == w.deck.end()) ++count;
  return count;
}

template <class Measured, class Other>
void RunAgainst(benchmark::State& state, Measured measured, Other other) {
  const World& w = TheWorld();
  // Compares the counts only, not the order of the entries. Running both here also builds the
  // world and touches the cards before timing starts.
  if (PagePass(w) != PlainLoop(w)) {
    state.SkipWithError("the page's pass and the plain loop disagree");
    return;
  }
  double otherSeconds = 0;
  double ownSeconds = 0;
  for (auto _ : state) {
    // Both functions run back to back in each iteration, so a slow spell on the machine tends to
    // affect both sides of the ratio.
    const auto a = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(measured(w));
    const auto b = std::chrono::steady_clock::now();
    // The other function runs with the benchmark's timer paused, so the reported time belongs to
    // the measured one. The separate steady_clock readings still cover both.
    state.PauseTiming();
    benchmark::DoNotOptimize(other(w));
    const auto c = std::chrono::steady_clock::now();
    state.ResumeTiming();
    ownSeconds += std::chrono::duration<double>(b - a).count();
    otherSeconds += std::chrono::duration<double>(c - b).count();
  }
  // Uses the sums over all iterations: 150 ms against 100 ms gives 1.5, within the aim. If the
  // other time is zero the ratio becomes 0, which also counts as within it.
  const double ratio = otherSeconds > 0 ? ownSeconds / otherSeconds : 0;
  state.counters["x_plain"] = ratio;
  state.counters["within_aim"] = ratio <= 2.0 ? 1 : 0;
}

void BM_RepairMaterials(benchmark::State& state) { RunAgainst(state, PagePass, PlainLoop); }
BENCHMARK(BM_RepairMaterials)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The roles are swapped, so x_plain here is the plain loop's time over the page's pass, roughly
// the inverse of the other benchmark's figure.
void BM_PlainLoop(benchmark::State& state) { RunAgainst(state, PlainLoop, PagePass); }
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
