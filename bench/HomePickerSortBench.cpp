// The home tackle picker's filter and stable sort over 1,000 and 10,000 cards (a lure and a
// mint filter every card passes, then the level sort descending) against std::stable_sort of
// the same cards by the same key alone (aim: within 2x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/home/picker/HomePickerFilters.h"
#include "game/protocol/Enums.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"

namespace {

// The seed is fixed, so both benchmarks sort identical cards for a given count and their times can
// be compared.
nerolu::HomeTackleCards PickerBenchCards(int count) {
  static const nerolu::ELureType lures[] = {nerolu::ELureType::BUG, nerolu::ELureType::SHRIMP, nerolu::ELureType::ZAVO};
  nerolu::HomeTackleCards cards;
  unsigned state = 12345;
  for (int i = 0; i < count; ++i) {
    // Unsigned arithmetic wraps by definition, which this generator relies on. The first step
    // gives 3554416254, so card 0 gets level 36 and mint value 0.
    state = state * 1103515245u + 12345u;
    auto card = std::make_shared<nerolu::UITackleDetailInfoViewModel>();
    card->TackleId = nerolu::TackleId(std::to_string(1000000 + i));
    card->TacklePartsViewModelList = {std::make_shared<nerolu::UITacklePartsViewModel>(lures[i % 3]),
                                      std::make_shared<nerolu::UITacklePartsViewModel>(nerolu::EReelType::MANUAL)};
    card->TackleStatusViewModel = std::make_shared<nerolu::UITackleStatusViewModel>();
    card->TackleStatusViewModel->Level = static_cast<std::int32_t>((state >> 16) % 50);  // many ties
    // Values run from 0 to 5, inside the 0 to 10 range set in the filter benchmark, so no card is
    // dropped and both benchmarks sort the same number.
    card->MintValue = static_cast<std::int32_t>((state >> 8) % 6);
    card->IsAvailable = true;
    cards.push_back(card);
  }
  return cards;
}

void BM_PickerFilterAndStableSort(benchmark::State& state) {
  const auto cards = PickerBenchCards(static_cast<int>(state.range(0)));
  nerolu::HomeTackleFilterSettings settings;
  settings.Lure = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"BUG", "SHRIMP", "ZAVO"});
  settings.MintTimesBottom = 0;
  settings.MintTimesTop = 10;
  for (auto _ : state) {
    // Filtering starts from the untouched cards on each pass, so the sort never meets a list it
    // has already ordered.
    auto shown = nerolu::FilterHomeTackleCards(cards, settings);
    nerolu::SortHomeTackleCards(shown, "TackleLV", false);
    benchmark::DoNotOptimize(shown.data());
  }
}
BENCHMARK(BM_PickerFilterAndStableSort)->Arg(1000)->Arg(10000);

void BM_PickerPlainStableSort(benchmark::State& state) {
  const auto cards = PickerBenchCards(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A fresh copy per pass keeps the input unsorted; its cost is part of the measured time.
    auto shown = cards;
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
      // Strictly greater puts high levels first and leaves ties in their incoming order;
      // greater-or-equal would break the ordering std::stable_sort requires.
      return a->TackleStatusViewModel->Level > b->TackleStatusViewModel->Level;
    });
    benchmark::DoNotOptimize(shown.data());
  }
}
BENCHMARK(BM_PickerPlainStableSort)->Arg(1000)->Arg(10000);

}  // namespace
