// The per-cell fishing machines of one frame against the hit queries they make, in the
// same run:
//
//   BM_TackleMachinesFrame  the tackle-state system's frame over 16 enabled cells and 512
//                           stored hits: 12 cells wait (the bite check), 4 show a bite (the
//                           auto-fishing and tap-expiry checks), then every tackle and
//                           multi-hit machine steps; nothing comes due, so the frame is the
//                           steady one of a game
//   BM_PlainHitQueries      the same hit queries alone in a plain loop: the bite query of
//                           the 12 waiting cells and the expiry query of the 4 biting ones
//
// Each reports its heap allocations per iteration (a replaced operator new counts them);
// a frame must allocate nothing. The program ends with the ratio of the two.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/event/EventDispatcher.h"
#include "game/ingame/fishing/InGameTackleStateControlSystem.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "platform/engine/Engine.h"
#include "platform/time/UtcClock.h"
#include "bench/support/RatioReporter.h"

namespace {
std::atomic<std::size_t> g_fishingAllocations{0};
[[gnu::noinline]] void* AllocateFishingCounted(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void ReleaseFishingCounted(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  g_fishingAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = AllocateFishingCounted(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { ReleaseFishingCounted(p); }
void operator delete(void* p, std::size_t) noexcept { ReleaseFishingCounted(p); }

namespace {

using nerolu::DeckPosition;
using TackleConst = nerolu::InGameTackleStateControlSystemStateConst;
constexpr int kBitingCells = 4;

std::shared_ptr<kiv::KivStateSettings> Settings(const char* text) {
  auto settings = std::make_shared<kiv::KivStateSettings>();
  nlohmann::json::parse(text).get_to(*settings);
  return settings;
}

struct FishingRig {
  plat::ManualUtcClock clock;
  plat::Engine engine;
  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<nerolu::InGameRuntimeState> state;
  std::shared_ptr<nerolu::InGameTackleStateControlSystem> system;

  FishingRig() {
    auto settings = std::make_shared<nerolu::InGameSettings>();
    settings->inGameTackleStateSettings = Settings(R"({"initState": "WaitZavo", "stateList": [
        {"stateName": "WaitZavo"}, {"stateName": "HitZavo"}, {"stateName": "Fight"}, {"stateName": "FightResult"},
        {"stateName": "Win"}, {"stateName": "Lose"}, {"stateName": "Break"}, {"stateName": "Revival"},
        {"stateName": "MissTap", "eventList": [{"eventName": "next", "stateName": "WaitZavo"}]}]})");
    settings->inGameTackleMultiHitStateSettings =
        Settings(R"({"initState": "Idle", "stateList": [{"stateName": "Idle"}, {"stateName": "MultiHit"}]})");
    state = std::make_shared<nerolu::InGameRuntimeState>(settings);
    state->LatestPollingResult.Reset();
    state->IsAutoFishingOn = true;
    state->AutoFishingLevel = 1;
    const plat::DateTime now = plat::DateTime::UtcNow();
    // The biting cells' hits first (due now, expiring in an hour), then pending ones far ahead.
    for (int i = 0; i < 512; ++i) {
      const bool biting = i < kBitingCells;
      state->LatestPollingResult.AddHitZavoData(DeckPosition(1 + i % 16), now.AddSeconds(biting ? 3600 : 7200 + i),
                                                now.AddSeconds(biting ? -1 : 3600 + i), std::to_string(9007199254740993ULL + static_cast<std::uint64_t>(i)),
                                                nerolu::EZavoType::S, false, false, "0", 0);
    }
    nerolu::InGameTackleStateControlSystem::Services services;
    services.runtimeState = state;
    services.isEnableDeckCell = [](DeckPosition) { return true; };
    services.page.setInteractiveBackButton = [](bool) {};
    services.page.openFooter = [] {};
    system = std::make_shared<nerolu::InGameTackleStateControlSystem>(std::move(services));
    plat::Task<> init = system->InitializeSystemAsync({});
    engine.RunUntilComplete(init);
    plat::Task<> post = system->OnPostInitGameEventAsync(kiv::EventParameter{}, {});
    engine.RunUntilComplete(post);
    // One frame lets the biting cells' hits bite (HitZavo); their auto fishing waits 2 s.
    system->UpdateSystem(0.0f, {});
  }
  ~FishingRig() { system->TerminateSystem(); }
};

void ReportFishingAllocations(benchmark::State& state, std::size_t allocations) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_TackleMachinesFrame(benchmark::State& state) {
  FishingRig rig;
  for (int cell = 1; cell <= 16; ++cell) {
    const bool biting = cell <= kBitingCells;
    if (rig.system->CheckState(DeckPosition(cell), biting ? TackleConst::HitZavo : TackleConst::WaitZavo) == false) {
      state.SkipWithError("the rig's cells are not where they should be");
      return;
    }
  }
  const std::size_t before = g_fishingAllocations.load();
  for (auto _ : state) {
    rig.system->UpdateSystem(0.0f, {});  // a zero step keeps the auto-fishing timers still
  }
  ReportFishingAllocations(state, g_fishingAllocations.load() - before);
}
BENCHMARK(BM_TackleMachinesFrame);

void BM_PlainHitQueries(benchmark::State& state) {
  FishingRig rig;
  nerolu::InGameLatestPollingResult& hits = rig.state->LatestPollingResult;
  const std::size_t before = g_fishingAllocations.load();
  for (auto _ : state) {
    const plat::DateTime now = plat::DateTime::UtcNow();
    std::int64_t sink = 0;
    for (int cell = 1; cell <= 16; ++cell) {
      if (cell <= kBitingCells) {
        sink += hits.IsExpiresTime(DeckPosition(cell), rig.state->GetTapSessionHitId(DeckPosition(cell)), now) ? 1 : 0;
      } else {
        sink += hits.GetHitFinishPositionIndex(DeckPosition(cell), now);
      }
    }
    benchmark::DoNotOptimize(sink);
  }
  ReportFishingAllocations(state, g_fishingAllocations.load() - before);
}
BENCHMARK(BM_PlainHitQueries);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kiv::bench::RatioReporter reporter(
      {{"BM_TackleMachinesFrame", "BM_PlainHitQueries", "tackle machines frame / plain hit queries"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
