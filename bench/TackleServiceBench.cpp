// The tackle service's list work over 5,000 cached tackles, against plain loops over a
// vector of the same records, in one run:
//  - SetTackle (the patch by id) and GetTackleInfoUseId (the lookup by id), the match at
//    the end of the list;
//  - GetCurrentHaveTackleMaxRarity over tackles of every rarity, the highest near the end,
//    against a loop that compares each rarity text with the member names itself.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/domain/ProjectSettings.h"
#include "game/domain/tackle/TackleInfoService.h"

namespace {

using namespace nerolu;

// The same names occur in the tackle rows benchmark with other values; the unnamed namespaces keep
// them apart.
constexpr std::size_t kTackles = 5000;
constexpr std::array<const char*, 4> kLowerRarities = {"COMMON", "UNCOMMON", "RARE", "EPIC"};

std::vector<std::shared_ptr<Tackle>> MakeTackles() {
  std::vector<std::shared_ptr<Tackle>> out;
  out.reserve(kTackles);
  for (std::size_t i = 0; i < kTackles; ++i) {
    auto t = std::make_shared<Tackle>();
    t->id = std::to_string(9007199254740993ULL + i);
    t->level = 1;
    // Index 4998 alone is "LEGENDARY"; the rest cycle through the four lower names, with "EPIC"
    // last at 4999. A search for the highest therefore has to go almost to the end.
    t->rarity = i == kTackles - 2 ? "LEGENDARY" : kLowerRarities[i % kLowerRarities.size()];
    out.push_back(std::move(t));
  }
  return out;
}

struct Loaded {
  Loaded() {
    GetTackleInfoApiResult reply;
    // Copies the pointers, not the tackles, so the reply and the plain loops refer to the same
    // records.
    reply.tackles = records;
    service.Domain()->SetTackleInfo(reply);
  }
  std::vector<std::shared_ptr<Tackle>> records = MakeTackles();
  TackleInfoService service{std::make_shared<ProjectSettings>()};
};

Loaded& Tackles() {
  static Loaded loaded;
  return loaded;
}

void BM_ServicePatchById(benchmark::State& state) {
  auto& loaded = Tackles();
  // A copy of the last record, so its id matches only at the end of the list. Its values are the
  // same, so repeating the patch does not alter the data.
  auto patch = std::make_shared<Tackle>(*loaded.records.back());
  for (auto _ : state) benchmark::DoNotOptimize(loaded.service.SetTackle(patch));
}
BENCHMARK(BM_ServicePatchById);

void BM_PlainPatchById(benchmark::State& state) {
  // A copy of the vector, as the loop replaces an element and the shared records must stay as they
  // are for the other benchmarks.
  auto list = Tackles().records;
  auto patch = std::make_shared<Tackle>(*list.back());
  for (auto _ : state) {
    for (auto& t : list)
      if (t->id == patch->id) {
        t = patch;
        break;
      }
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_PlainPatchById);

void BM_ServiceLookupById(benchmark::State& state) {
  auto& loaded = Tackles();
  const TackleId id(*loaded.records.back()->id);
  for (auto _ : state) benchmark::DoNotOptimize(loaded.service.GetTackleInfoUseId(id).Tackle.get());
}
BENCHMARK(BM_ServiceLookupById);

void BM_PlainLookupById(benchmark::State& state) {
  const auto& list = Tackles().records;
  // Kept as an optional, so the comparison with each record's id needs no test for a missing one.
  const std::optional<std::string> id = list.back()->id;
  for (auto _ : state) {
    std::shared_ptr<Tackle> found;
    for (const auto& t : list)
      if (t->id == id) {
        found = t;
        break;
      }
    benchmark::DoNotOptimize(found.get());
  }
}
BENCHMARK(BM_PlainLookupById);

void BM_ServiceMaxRarity(benchmark::State& state) {
  auto& loaded = Tackles();
  for (auto _ : state) benchmark::DoNotOptimize(loaded.service.GetCurrentHaveTackleMaxRarity());
}
BENCHMARK(BM_ServiceMaxRarity);

void BM_PlainMaxRarity(benchmark::State& state) {
  // The position in this list is the rank: "RARE" is 2 and "LEGENDARY" 4, the result here.
  static constexpr std::array<std::string_view, 7> names = {"COMMON", "UNCOMMON", "RARE", "EPIC",
                                                            "LEGENDARY", "NUM", "DEFAULT"};
  const auto& list = Tackles().records;
  for (auto _ : state) {
    // Starts at the rank of "COMMON", so an empty list gives 0 as well. Missing and unknown
    // rarities leave it unchanged.
    std::size_t highest = 0;
    for (const auto& t : list) {
      if (!t->rarity) continue;
      for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == *t->rarity) {
          if (i > highest) highest = i;
          break;
        }
    }
    benchmark::DoNotOptimize(highest);
  }
}
BENCHMARK(BM_PlainMaxRarity);

}  // namespace
