// The fishing game's hit store against plain loops over the same data, in the same run:
//
//   BM_IngestPoll          one poll result carrying 100 new hits read into the store (the
//                          times parsed, each id recorded, each record written)
//   BM_PlainIngest         the same 100 hits parsed and copied into a plain array with a
//                          plain id set
//   BM_HitQueries          one frame's hit queries over 512 records: for each of the 16
//                          cells the bite that starts (GetHitFinishPositionIndex), the hit
//                          to catch (GetHitId) and the next pending hit
//   BM_PlainHitQueries     the same three scans written as plain loops over a plain array
//
// Each reports its heap allocations per iteration (a replaced operator new counts them);
// the query pass must allocate nothing. At the end the program prints each figure as a
// ratio to its plain loop.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/ingame/command/InGameResultIngest.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "platform/time/DateTime.h"
#include "bench/support/RatioReporter.h"

namespace {

// The counter takes in allocations from the whole program, so a benchmark reads it just before and
// just after its measured part and reports the difference.
std::atomic<std::size_t> g_ingameAllocations{0};

// A request for zero bytes asks malloc for one, because malloc(0) may return null and operator new
// would then throw bad_alloc. Staying out of line keeps the compiler from pairing the replaced
// operator new with free().
[[gnu::noinline]] void* AllocateCounted(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void ReleaseCounted(void* p) noexcept { std::free(p); }

}  // namespace

// The default operator new[] forwards here, so array allocations are counted too. The forms for
// over-aligned types are not replaced and do not reach the counter.
void* operator new(std::size_t size) {
  g_ingameAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = AllocateCounted(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { ReleaseCounted(p); }
void operator delete(void* p, std::size_t) noexcept { ReleaseCounted(p); }

namespace {

using nerolu::DeckPosition;

// A fixed start instead of the current time gives every run the same strings to parse and the same
// order of times to compare.
const plat::DateTime kBenchStart(2025, 1, 1, 0, 0, 0, 0, plat::DateTimeKind::Utc);

std::string IsoOf(std::int64_t ms) {
  // There are 10,000 ticks to a millisecond: 60000 ms becomes 600,000,000 ticks and the text
  // "2025-01-01T00:01:00.000Z".
  const plat::DateTime t = kBenchStart.AddTicks(ms * 10000);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.Year(), t.Month(), t.Day(), t.Hour(),
                t.Minute(), t.Second(), t.Millisecond());
  return text;
}

// Ids count up from firstId, so none repeats within a poll and the duplicate check refuses
// nothing. Positions cycle from 1 to 16; with 100 hits, cells 1 to 4 get seven each and the others
// six. The last hit (i = 99) falls at 10.9 s and expires at 13.9 s, well before the end at 60 s.
std::shared_ptr<nerolu::GamePollResult> PollWithHits(int count, std::uint64_t firstId) {
  auto poll = std::make_shared<nerolu::GamePollResult>();
  poll->willEndAt = IsoOf(60000);
  poll->currentEnergy = "12.5";
  // The hit list is optional, so it has to be given a value before the loop can append through it.
  poll->hits.emplace();
  for (int i = 0; i < count; ++i) {
    auto hit = std::make_shared<nerolu::GameHit>();
    hit->id = std::to_string(firstId + static_cast<std::uint64_t>(i));
    hit->position = 1 + i % 16;
    hit->hitAt = IsoOf(1000 + i * 100);
    hit->expiresAt = IsoOf(4000 + i * 100);
    hit->zavoType = "M";
    hit->lineBreakRate = "10";
    poll->hits->push_back(hit);
  }
  return poll;
}

void ReportIngameAllocations(benchmark::State& state, std::size_t allocations) {
  // This is an average over the iterations, so it must be called after the benchmark loop has
  // ended.
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_IngestPoll(benchmark::State& state) {
  const auto poll = PollWithHits(100, 9007199254740993ULL);
  std::size_t allocations = 0;
  for (auto _ : state) {
    // Each iteration fills a fresh store, so no ids or records from the previous one remain.
    // Building it here, and destroying it at the end of the body, stays outside both the clock and
    // the allocation count.
    auto store = std::make_unique<nerolu::InGameRuntimeState>();
    store->LatestPollingResult.Reset();
    const std::size_t before = g_ingameAllocations.load();
    const auto begin = std::chrono::steady_clock::now();
    nerolu::ApplyPollResult(*store, *poll, false);
    const auto end = std::chrono::steady_clock::now();
    allocations += g_ingameAllocations.load() - before;
    benchmark::DoNotOptimize(store->LatestPollingResult.GetHitNum());
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
  ReportIngameAllocations(state, allocations);
}
// Manual time makes the library use the values given to SetIterationTime and adds "/manual_time"
// to the reported name, which the pairs in main have to match.
BENCHMARK(BM_IngestPoll)->UseManualTime();

// BM_PlainHitQueries fills this by position, so the field order matters: expires comes before hit,
// and as both have the same type a swap would still compile.
struct PlainHit {
  int position = 0;
  plat::DateTime expires;
  plat::DateTime hit;
  std::string id;
  bool isHit = false;
  bool isExpires = false;
};

void BM_PlainIngest(benchmark::State& state) {
  const auto poll = PollWithHits(100, 9007199254740993ULL);
  std::size_t allocations = 0;
  for (auto _ : state) {
    // The 512 records are built before the clock starts, so the timed loop only assigns to them.
    // The index is not checked, so a poll must carry no more than 512 hits.
    auto records = std::make_unique<std::vector<PlainHit>>(512);
    auto ids = std::make_unique<std::unordered_set<std::string>>();
    // Reserving the buckets ahead keeps rehashing out of the timed part; inserting an id still
    // allocates its node.
    ids->reserve(512);
    const std::size_t before = g_ingameAllocations.load();
    const auto begin = std::chrono::steady_clock::now();
    int count = 0;
    for (const auto& h : *poll->hits) {
      // A repeated id is skipped before count advances, which keeps the records packed from index
      // 0.
      if (!ids->insert(*h->id).second) continue;
      PlainHit& r = (*records)[static_cast<std::size_t>(count++)];
      r.position = h->position;
      r.expires = h->expiresAtDateTime();
      r.hit = h->hitAtDateTime();
      r.id = *h->id;
    }
    const auto end = std::chrono::steady_clock::now();
    allocations += g_ingameAllocations.load() - before;
    benchmark::DoNotOptimize(count);
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
  ReportIngameAllocations(state, allocations);
}
BENCHMARK(BM_PlainIngest)->UseManualTime();

// 512 records spread over the 16 cells, a third biting, a third used up, the rest pending.
nerolu::InGameLatestPollingResult FullStore() {
  nerolu::InGameLatestPollingResult store;
  store.Reset();
  for (int i = 0; i < nerolu::InGameLatestPollingResult::Capacity; ++i) {
    // The expiry comes before the hit time in this call. Record 0 goes to cell 1, hits at 20 s and
    // expires at 30 s, and each later record is one second after the one before.
    store.AddHitZavoData(DeckPosition(1 + i % 16), kBenchStart.AddSeconds(30 + i), kBenchStart.AddSeconds(20 + i),
                         std::to_string(9007199254740993ULL + static_cast<std::uint64_t>(i)), nerolu::EZavoType::S,
                         false, false, "0", 0);
    // Since 3 and 16 share no factor, each cell receives records of all three kinds: cell 1 holds
    // records 0, 16 and 32, whose remainders are 0, 1 and 2.
    if (i % 3 == 0) store.SetDisableHitFinish(i);
    if (i % 3 == 1) store.SetExpires(i);
  }
  return store;
}

void BM_HitQueries(benchmark::State& state) {
  const nerolu::InGameLatestPollingResult store = FullStore();
  // At 10 s even the earliest hit, at 20 s, is still ahead, so a search for a bite that starts
  // finds none.
  const plat::DateTime now = kBenchStart.AddSeconds(10);
  const std::size_t before = g_ingameAllocations.load();
  for (auto _ : state) {
    std::int64_t sink = 0;
    for (int cell = 1; cell <= 16; ++cell) {
      sink += store.GetHitFinishPositionIndex(DeckPosition(cell), now);
      sink += store.GetHitId(DeckPosition(cell), now).Index;
      sink += store.FindPendingHitZavoIndexBeforeHitTimeForDeck(DeckPosition(cell), now);
    }
    benchmark::DoNotOptimize(sink);
  }
  // The difference is taken before the call, so what adding the counter entry allocates is not
  // part of it.
  ReportIngameAllocations(state, g_ingameAllocations.load() - before);
}
BENCHMARK(BM_HitQueries);

void BM_PlainHitQueries(benchmark::State& state) {
  const nerolu::InGameLatestPollingResult store = FullStore();
  std::vector<PlainHit> plain;
  for (const auto& r : store.Records())
    plain.push_back({r.DeckPosition.Value, r.ExpiresTime, r.HitTime, r.HitId, r.IsHit, r.IsExpires});
  const int count = store.GetHitNum();
  const plat::DateTime now = kBenchStart.AddSeconds(10);
  const plat::DateTime maxTime = plat::DateTime::MaxValue();
  const std::size_t before = g_ingameAllocations.load();
  for (auto _ : state) {
    std::int64_t sink = 0;
    for (int cell = 1; cell <= 16; ++cell) {
      // The first match wins here. With now at 10 s no record matches, so this scan runs through
      // the full count and start stays -1.
      int start = -1;
      for (int i = 0; i < count; ++i) {
        const PlainHit& r = plain[static_cast<std::size_t>(i)];
        if (!r.isExpires && r.position == cell && r.hit <= now) {
          start = i;
          break;
        }
      }
      // The last match wins, as there is no break: if records 0 and 480 both match, 480 is kept.
      int biting = -1;
      for (int i = 0; i < count; ++i) {
        const PlainHit& r = plain[static_cast<std::size_t>(i)];
        if (!r.isExpires && r.position == cell && r.isHit && r.expires > now) biting = i;
      }
      // Only when nothing is biting does the first unused record with an id stand in, whether or
      // not its hit time has come.
      if (biting < 0) {
        for (int i = 0; i < count; ++i) {
          const PlainHit& r = plain[static_cast<std::size_t>(i)];
          if (!r.isExpires && r.position == cell && !r.isHit && !r.id.empty()) {
            biting = i;
            break;
          }
        }
      }
      // This looks for the earliest hit time strictly after now. The strict comparison keeps the
      // lower index when two times are equal, and a time of MaxValue counts as no hit time.
      int pending = -1;
      for (int i = 0; i < count; ++i) {
        const PlainHit& r = plain[static_cast<std::size_t>(i)];
        if (r.isExpires || r.isHit || r.id.empty() || r.hit == maxTime || r.position != cell || r.hit <= now) continue;
        if (pending < 0 || r.hit < plain[static_cast<std::size_t>(pending)].hit) pending = i;
      }
      sink += start + biting + pending;
    }
    benchmark::DoNotOptimize(sink);
  }
  ReportIngameAllocations(state, g_ingameAllocations.load() - before);
}
BENCHMARK(BM_PlainHitQueries);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Each pair names the measured benchmark first and its plain loop second.
  kiv::bench::RatioReporter reporter({{"BM_IngestPoll/manual_time", "BM_PlainIngest/manual_time"},
                                      {"BM_HitQueries", "BM_PlainHitQueries"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
