// The event bus and the frame dispatcher against a plain loop of std::function calls
// doing the same work: the same number of calls, each adding into a sink. Every
// benchmark reports the heap allocations of its timed part per iteration, and every
// figure is wall time over the timed part alone (manual time where set-up runs
// between passes). At the end the program prints each dispatcher figure as a ratio
// to its plain loop, from the same run.
//
//   BM_PlainPublishLoop      500 std::function calls taking an event record
//   BM_Publish/k             one Publish of an event with k attributes (1 to 3) to 500
//                            subscriptions that all listen to it, owned by a service
//   BM_PublishPlainOwner/1   the same with an owner that keeps its own disposal flag
//   BM_PlainFrameLoop        1,000 std::function calls taking the time step
//   BM_UpdaterFrame          one frame-update pass over 1,000 live subscriptions spread
//                            over the five groups, each with its own owner
//   BM_UpdaterFrameChurn     the same 1,000 calls, with 100 more subscriptions whose
//                            owners were disposed before the pass (skipped and swept);
//                            the dead are replaced outside the timed part

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <memory>
#include <new>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/EventParameter.h"
#include "framework/core/update/Updater.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "bench/support/RatioReporter.h"

namespace {

std::atomic<std::size_t> g_allocations{0};

// Out of line, so that the compiler does not pair the replaced operator new with free().
[[gnu::noinline]] void* Allocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

}  // namespace

// Every heap allocation of the program is counted.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace {

// The usual owner of subscriptions: a service (its disposal flag is mirrored in its
// liveness token).
class Owner : public kiv::ServiceBase {};

// An owner that keeps its own disposal flag, which each check asks through a call.
class PlainOwner : public kiv::IDisposeObject {
 public:
  [[nodiscard]] bool IsDisposed() const noexcept override { return disposed_; }
  void SetIsDisposed(bool value) noexcept override { disposed_ = value; }

 private:
  bool disposed_ = false;
};

constexpr int kSubscribers = 500;
constexpr std::int64_t kAttributes[] = {101, 202, 303};

void ReportAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_PlainPublishLoop(benchmark::State& state) {
  std::int64_t sink = 0;
  std::vector<std::function<void(const kiv::EventParameter&)>> handlers;
  for (int i = 0; i < kSubscribers; ++i) handlers.emplace_back([&sink](const kiv::EventParameter& ep) { sink += ep.Id; });
  kiv::EventParameter ep(7);
  const std::size_t before = g_allocations.load();
  for (auto _ : state) {
    for (const auto& h : handlers) h(ep);
    benchmark::DoNotOptimize(sink);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_PlainPublishLoop);

template <class O>
void Publish(benchmark::State& state) {
  const auto attributeCount = static_cast<std::size_t>(state.range(0));
  auto dispatcher = std::make_shared<kiv::EventDispatcher>();
  auto owner = std::make_shared<O>();
  std::int64_t sink = 0;
  for (int i = 0; i < kSubscribers; ++i) {
    (void)dispatcher->Subscribe(owner, kiv::EventDispatcher::Handler([&sink](const kiv::EventParameter& ep) {
                                  sink += ep.Id;
                                }),
                                kAttributes);
  }
  kiv::EventParameter ep(7);
  for (std::size_t a = 0; a < attributeCount; ++a) ep.AddAttribute(kAttributes[a]);
  dispatcher->Publish(ep);  // warm: the snapshot list is leased once
  const std::size_t before = g_allocations.load();
  for (auto _ : state) {
    dispatcher->Publish(ep);
    benchmark::DoNotOptimize(sink);
  }
  ReportAllocations(state, before);
  dispatcher->Dispose();
}
void BM_Publish(benchmark::State& state) { Publish<Owner>(state); }
BENCHMARK(BM_Publish)->Arg(1)->Arg(2)->Arg(3);
void BM_PublishPlainOwner(benchmark::State& state) { Publish<PlainOwner>(state); }
BENCHMARK(BM_PublishPlainOwner)->Arg(1);

constexpr int kFrameSubscribers = 1000;
constexpr int kDyingPerFrame = kFrameSubscribers / 10;

void BM_PlainFrameLoop(benchmark::State& state) {
  double sink = 0;
  std::vector<std::function<void(const float&)>> handlers;
  for (int i = 0; i < kFrameSubscribers; ++i) handlers.emplace_back([&sink](const float& dt) { sink += dt; });
  const float dt = 1.0f / 30.0f;
  const std::size_t before = g_allocations.load();
  for (auto _ : state) {
    for (const auto& h : handlers) h(dt);
    benchmark::DoNotOptimize(sink);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_PlainFrameLoop);

// A frame dispatcher over `live` subscriptions that stay, and `dying` more whose owners
// are disposed before each timed pass and replaced after it.
void UpdaterFrame(benchmark::State& state, int live, int dying) {
  plat::Engine engine;
  auto go = plat::GameObject::Create("Framework");
  auto updater = go->AddComponent<kiv::Updater>();
  auto init = updater->InitializeServiceAsync({});
  engine.StepFrame();  // a frame time step for the passes to read
  double sink = 0;
  std::int64_t calls = 0;
  const int total = live + dying;
  std::vector<std::shared_ptr<Owner>> owners(static_cast<std::size_t>(total));
  auto subscribe = [&](int i) {
    owners[static_cast<std::size_t>(i)] = std::make_shared<Owner>();
    const auto group = static_cast<kiv::UpdatePriority>(i % static_cast<int>(kiv::UpdatePriority::Num));
    (void)updater->Subscribe(
        group,
        [&sink, &calls](const float& dt) {
          sink += dt;
          ++calls;
        },
        owners[static_cast<std::size_t>(i)]);
  };
  for (int i = 0; i < total; ++i) subscribe(i);
  // The owners that die each pass: every tenth one, so the dead are spread through the
  // groups as they would be.
  std::vector<int> dyingSlots;
  for (int i = 0; i < total && static_cast<int>(dyingSlots.size()) < dying; i += total / std::max(dying, 1)) {
    dyingSlots.push_back(i);
  }
  auto pass = [&] {
    for (int i : dyingSlots) owners[static_cast<std::size_t>(i)]->SetIsDisposed(true);
    const std::size_t before = g_allocations.load();
    const auto start = std::chrono::steady_clock::now();
    updater->UpdateRoot();
    const auto end = std::chrono::steady_clock::now();
    const std::size_t allocated = g_allocations.load() - before;
    for (int i : dyingSlots) subscribe(i);
    return std::make_pair(std::chrono::duration<double>(end - start).count(), allocated);
  };
  // Warm until a whole pass, churn included, allocates nothing.
  for (int warm = 0; warm < 64 && pass().second != 0; ++warm) {
  }
  std::size_t passAllocations = 0;
  calls = 0;
  for (auto _ : state) {
    const auto [seconds, allocated] = pass();
    passAllocations += allocated;
    state.SetIterationTime(seconds);
    benchmark::DoNotOptimize(sink);
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(passAllocations) / static_cast<double>(state.iterations()));
  state.counters["calls/iter"] =
      benchmark::Counter(static_cast<double>(calls) / static_cast<double>(state.iterations()));
  updater->Dispose();
}

void BM_UpdaterFrame(benchmark::State& state) { UpdaterFrame(state, kFrameSubscribers, 0); }
BENCHMARK(BM_UpdaterFrame)->UseManualTime();
void BM_UpdaterFrameChurn(benchmark::State& state) { UpdaterFrame(state, kFrameSubscribers, kDyingPerFrame); }
BENCHMARK(BM_UpdaterFrameChurn)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Each dispatcher figure over its plain loop's.
  kiv::bench::RatioReporter reporter({{"BM_Publish/1", "BM_PlainPublishLoop"},
                                      {"BM_Publish/2", "BM_PlainPublishLoop"},
                                      {"BM_Publish/3", "BM_PlainPublishLoop"},
                                      {"BM_PublishPlainOwner/1", "BM_PlainPublishLoop"},
                                      {"BM_UpdaterFrame/manual_time", "BM_PlainFrameLoop"},
                                      {"BM_UpdaterFrameChurn/manual_time", "BM_PlainFrameLoop"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
