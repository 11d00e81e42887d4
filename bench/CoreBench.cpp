// The name hash per name, and the cost of resuming a coroutine that waits for the next
// frame against a plain function call doing the same bookkeeping.
//
//   BM_ResumeNextFrame    one Update run that resumes 1,000 coroutines waiting in Yield
//   BM_ResumeDelayFrame   the same with NextFrame (a frame-counting wait)
//   BM_PlainFunctionCall  1,000 std::function calls doing the counting: the same work per
//                         waiter (one indirect call into code that adds one to the shared
//                         counter through a reference it holds) without the suspension
//
// Every heap allocation of the program is counted; the frame benchmarks report those of
// their timed part per iteration ("allocs/iter", 0 once warm). At the end the program
// prints each frame figure as a ratio to the plain calls, from the same run (medians of
// the repetitions).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "platform/async/Awaitables.h"
#include "platform/async/PlayerLoop.h"
#include "bench/support/RatioReporter.h"

namespace {

std::atomic<std::size_t> g_allocations{0};

// Out of line, so that the compiler does not pair the replaced operator new with free().
[[gnu::noinline]] void* Allocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace {

void ReportAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = {
      "LifeTimeApplication", "PostServerDataUpdate", "KivFramework", "App.Fps",
      "SettingUISettingSaveFileData", "GraphQL.EndPoint", "\xE3\x83\x9B\xE3\x83\xBC\xE3\x83\xA0", "a"};
  return names;
}

void BM_NameHash(benchmark::State& state) {
  const auto& names = Names();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kiv::Kiv::H(names[i++ % names.size()]));
  }
}
BENCHMARK(BM_NameHash);

void BM_NameHashLong(benchmark::State& state) {
  const std::string name(static_cast<std::size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(kiv::Kiv::H(name));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_NameHashLong)->Arg(16)->Arg(256);

constexpr int kWaiters = 1000;

plat::Task<> YieldEveryFrame(long long& counter) {
  for (;;) {
    co_await plat::Yield();
    ++counter;
  }
}

plat::Task<> NextFrameEveryFrame(long long& counter) {
  for (;;) {
    co_await plat::NextFrame();
    ++counter;
  }
}

// One Update run that resumes kWaiters coroutines, each waiting for the next frame. A
// warm-up frame comes before the timed part, so that its figure is the warm one.
template <plat::Task<> (*Wait)(long long&)>
void ResumeEveryFrame(benchmark::State& state) {
  plat::PlayerLoop loop;
  long long counter = 0;
  std::vector<plat::Task<>> tasks;
  tasks.reserve(kWaiters);
  for (int i = 0; i < kWaiters; ++i) tasks.push_back(Wait(counter));
  loop.BeginFrame(1.0f / 30.0f);
  loop.RunTiming(plat::PlayerLoopTiming::Update);
  const std::size_t before = g_allocations.load();
  for (auto _ : state) {
    loop.BeginFrame(1.0f / 30.0f);
    loop.RunTiming(plat::PlayerLoopTiming::Update);
  }
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kWaiters);
  tasks.clear();
  loop.Shutdown();
}

void BM_ResumeNextFrame(benchmark::State& state) { ResumeEveryFrame<&YieldEveryFrame>(state); }
BENCHMARK(BM_ResumeNextFrame);
void BM_ResumeDelayFrame(benchmark::State& state) { ResumeEveryFrame<&NextFrameEveryFrame>(state); }
BENCHMARK(BM_ResumeDelayFrame);

// The same count of per-frame callbacks as plain std::function calls.
void BM_PlainFunctionCall(benchmark::State& state) {
  long long counter = 0;
  std::vector<std::function<void()>> calls;
  for (int i = 0; i < kWaiters; ++i) calls.emplace_back([&counter] { ++counter; });
  const std::size_t before = g_allocations.load();
  for (auto _ : state) {
    for (auto& call : calls) call();
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kWaiters);
}
BENCHMARK(BM_PlainFunctionCall);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Each frame figure over the plain calls'.
  kiv::bench::RatioReporter reporter({{"BM_ResumeNextFrame", "BM_PlainFunctionCall"},
                                      {"BM_ResumeDelayFrame", "BM_PlainFunctionCall"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
