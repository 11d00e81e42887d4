// The fishing deck's hot paths: a range query for every source and shape against a
// lookup in a table computed beforehand (aim: within 3x).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/deck/grid/DeckSkillRangeCalculator.h"

namespace {

using nerolu::DeckSkillRangeCalculator;
using Shape = DeckSkillRangeCalculator::SkillRangeShape;

const std::vector<std::int32_t>& BenchActive() {
  static const std::vector<std::int32_t> active{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  return active;
}

nerolu::ELureType BenchLure(std::int32_t p) { return static_cast<nerolu::ELureType>(p % 3); }

void BM_RangeQueryAllSourcesAndShapes(benchmark::State& state) {
  const DeckSkillRangeCalculator::LureTypeResolver resolver = BenchLure;
  for (auto _ : state) {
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
  std::array<std::array<std::vector<std::int32_t>, 10>, 17> table;
  for (std::int32_t source = 1; source <= 16; ++source)
    for (int s = 0; s < 10; ++s)
      table[source][s] = DeckSkillRangeCalculator::GetPositionsInRange(source, BenchActive(), resolver, static_cast<Shape>(s));
  for (auto _ : state) {
    for (std::int32_t source = 1; source <= 16; ++source)
      for (int s = 0; s < 10; ++s) {
        std::vector<std::int32_t> r = table[source][s];
        benchmark::DoNotOptimize(r.data());
      }
  }
}
BENCHMARK(BM_RangeTableLookup);

}  // namespace
