// The name hash per name, and the cost of resuming a coroutine that waits for the next
// frame against a plain function call doing the same bookkeeping.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/Kiv.h"
#include "platform/async/Awaitables.h"
#include "platform/async/PlayerLoop.h"

namespace {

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

plat::Task<> WaitEveryFrame(long long& counter) {
  for (;;) {
    co_await plat::Yield();
    ++counter;
  }
}

// One Update run that resumes kWaiters coroutines, each waiting for the next frame.
void BM_ResumeNextFrame(benchmark::State& state) {
  plat::PlayerLoop loop;
  long long counter = 0;
  std::vector<plat::Task<>> tasks;
  tasks.reserve(kWaiters);
  for (int i = 0; i < kWaiters; ++i) tasks.push_back(WaitEveryFrame(counter));
  for (auto _ : state) {
    loop.BeginFrame(1.0f / 30.0f);
    loop.RunTiming(plat::PlayerLoopTiming::Update);
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kWaiters);
  tasks.clear();
  loop.Shutdown();
}
BENCHMARK(BM_ResumeNextFrame);

// The same count of per-frame callbacks as plain std::function calls.
void BM_PlainFunctionCall(benchmark::State& state) {
  long long counter = 0;
  std::vector<std::function<void()>> calls;
  for (int i = 0; i < kWaiters; ++i) calls.emplace_back([&counter] { ++counter; });
  for (auto _ : state) {
    for (auto& call : calls) call();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kWaiters);
}
BENCHMARK(BM_PlainFunctionCall);

}  // namespace
