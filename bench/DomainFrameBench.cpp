// The domain frame's hot paths against plain code over the same data, in one run:
//  - PageCommonInfoService::GetPageCommonInfoAsync on a fresh cache (after one load from a
//    scripted repository), which must allocate nothing and publish nothing ("allocations"
//    and "events" per hit), against reading a flag and copying the domain handle, and
//    against the same plus the expiry's clock read;
//  - VersionInfoService::HasFeature over a 30-name feature list, the asked name last,
//    against a plain scan of a vector of the same texts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/version/VersionInfo.h"
#include "platform/engine/Engine.h"
#include "platform/time/UtcClock.h"

namespace {
std::atomic<std::int64_t> g_allocations{0};
}  // namespace

// Every heap allocation of the program is counted (operator new allocates through malloc).
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* malloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
}

namespace {

using namespace nerolu;

/// Answers the page-common read at once with a full energy gauge.
class ScriptedRepository final : public PageCommonInfoRepository {
 public:
  plat::Task<std::shared_ptr<GetPageCommonInfoApiResult>> GetPageCommonInfoAsync(plat::CancellationToken) const override {
    auto result = std::make_shared<GetPageCommonInfoApiResult>();
    result->balance = std::make_shared<Balance>();
    result->energy = std::make_shared<Energy>();
    result->energy->current = "20";
    result->energy->max = "20";
    return plat::Task<std::shared_ptr<GetPageCommonInfoApiResult>>::FromResult(std::move(result));
  }
};

void BM_PageCommonCachedHit(benchmark::State& state) {
  plat::Engine engine;
  plat::ManualUtcClock clock;
  auto events = std::make_shared<kiv::EventDispatcher>();
  std::int64_t published = 0;
  auto owner = std::make_shared<PageCommonInfoService>(std::make_shared<ProjectSettings>());
  auto handle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(owner), [&](const kiv::EventParameter&) { ++published; }, PageCommonEvent::EventAtt);
  PageCommonInfoService service(std::make_shared<ProjectSettings>());
  service.Domain()->SetRepository(std::make_unique<ScriptedRepository>());
  auto load = service.GetPageCommonInfoAsync(false).AsTask();
  engine.RunUntilComplete(load);
  published = 0;
  const auto before = g_allocations.load();
  for (auto _ : state) {
    auto read = service.GetPageCommonInfoAsync(false);
    benchmark::DoNotOptimize(read.Result());
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                     benchmark::Counter::kAvgIterations);
  state.counters["events"] = benchmark::Counter(static_cast<double>(published), benchmark::Counter::kAvgIterations);
  kiv::KivEvent::UnSubscribe(handle);
  events->Dispose();
}
BENCHMARK(BM_PageCommonCachedHit);

void BM_PlainFlagAndHandle(benchmark::State& state) {
  bool cached = true;
  auto domain = std::make_shared<PageCommonInfoDomain>();
  benchmark::DoNotOptimize(cached);
  for (auto _ : state) {
    std::optional<std::shared_ptr<PageCommonInfoDomain>> held;
    if (cached) held.emplace(domain);
    benchmark::DoNotOptimize(held);
  }
}
BENCHMARK(BM_PlainFlagAndHandle);

// The same with the expiry's one clock read (the installed test clock) and tick compare.
void BM_PlainFlagClockAndHandle(benchmark::State& state) {
  plat::ManualUtcClock clock;
  bool cached = true;
  const std::int64_t stamp = plat::DateTime::UtcNow().Ticks();
  auto domain = std::make_shared<PageCommonInfoDomain>();
  benchmark::DoNotOptimize(cached);
  for (auto _ : state) {
    std::optional<std::shared_ptr<PageCommonInfoDomain>> held;
    if (cached && plat::DateTime::UtcNow().Ticks() - stamp <= 200 * plat::TimeSpan::TicksPerSecond) held.emplace(domain);
    benchmark::DoNotOptimize(held);
  }
}
BENCHMARK(BM_PlainFlagClockAndHandle);

std::vector<std::string> ThirtyNames() {
  std::vector<std::string> names;
  for (int i = 0; i < 29; ++i) names.push_back("feature_number_" + std::to_string(i));
  names.emplace_back("wallet");
  return names;
}

void BM_HasFeatureOverThirtyNames(benchmark::State& state) {
  VersionInfoService service;
  auto info = std::make_shared<GetVersionApiResult>();
  info->versions = std::make_shared<Versions>();
  info->versions->features.emplace();
  for (auto& name : ThirtyNames()) info->versions->features->emplace_back(name);
  service.Domain()->SetVersionInfo(info);
  for (auto _ : state) benchmark::DoNotOptimize(service.IsWalletEnable());
}
BENCHMARK(BM_HasFeatureOverThirtyNames);

void BM_PlainScanOverThirtyNames(benchmark::State& state) {
  const auto names = ThirtyNames();
  const std::string wanted = "wallet";
  for (auto _ : state) {
    benchmark::DoNotOptimize(names.data());
    benchmark::DoNotOptimize(std::find(names.begin(), names.end(), wanted) != names.end());
  }
}
BENCHMARK(BM_PlainScanOverThirtyNames);

}  // namespace

BENCHMARK_MAIN();
