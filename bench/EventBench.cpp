// The event bus and the frame dispatcher against a plain loop of std::function calls
// over the same number of receivers, with the heap allocations each iteration makes.
//
//   BM_PlainPublishLoop      500 std::function calls taking an event record
//   BM_Publish/k             one Publish of an event with k attributes (1 to 3) to 500
//                            subscriptions that all listen to it
//   BM_PlainFrameLoop        1,000 std::function calls taking the time step
//   BM_UpdaterFrame          one frame-update pass of the dispatcher over 1,000
//                            subscriptions spread over the five groups, 10% of whose
//                            owners were disposed before the pass (they are skipped and
//                            swept); the dead are replaced outside the timed part

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "framework/core/EventDispatcher.h"
#include "framework/core/EventParameter.h"
#include "framework/core/Updater.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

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

class Owner : public kiv::IDisposeObject {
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

void BM_Publish(benchmark::State& state) {
  const auto attributeCount = static_cast<std::size_t>(state.range(0));
  auto dispatcher = std::make_shared<kiv::EventDispatcher>();
  auto owner = std::make_shared<Owner>();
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
BENCHMARK(BM_Publish)->Arg(1)->Arg(2)->Arg(3);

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

void BM_UpdaterFrame(benchmark::State& state) {
  plat::Engine engine;
  auto go = plat::GameObject::Create("Framework");
  auto updater = go->AddComponent<kiv::Updater>();
  auto init = updater->InitializeServiceAsync({});
  engine.StepFrame();  // a frame time step for the passes to read
  double sink = 0;
  std::vector<std::shared_ptr<Owner>> owners(kFrameSubscribers);
  auto subscribe = [&](int i) {
    owners[static_cast<std::size_t>(i)] = std::make_shared<Owner>();
    const auto group = static_cast<kiv::UpdatePriority>(i % static_cast<int>(kiv::UpdatePriority::Num));
    (void)updater->Subscribe(group, [&sink](const float& dt) { sink += dt; }, owners[static_cast<std::size_t>(i)]);
  };
  for (int i = 0; i < kFrameSubscribers; ++i) subscribe(i);
  updater->UpdateRoot();  // warm
  int next = 0;
  std::size_t passAllocations = 0;
  for (auto _ : state) {
    const int first = next;
    for (int k = 0; k < kDyingPerFrame; ++k) owners[static_cast<std::size_t>((first + k) % kFrameSubscribers)]->SetIsDisposed(true);
    const std::size_t before = g_allocations.load();
    const auto start = std::chrono::steady_clock::now();
    updater->UpdateRoot();
    const auto end = std::chrono::steady_clock::now();
    passAllocations += g_allocations.load() - before;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    for (int k = 0; k < kDyingPerFrame; ++k) subscribe((first + k) % kFrameSubscribers);
    next = (first + kDyingPerFrame) % kFrameSubscribers;
    benchmark::DoNotOptimize(sink);
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(passAllocations) / static_cast<double>(state.iterations()));
  state.counters["subscriptions"] = benchmark::Counter(static_cast<double>(updater->CountSubscription()));
  updater->Dispose();
}
BENCHMARK(BM_UpdaterFrame)->UseManualTime();

}  // namespace
