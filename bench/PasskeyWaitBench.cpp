// A passkey sign-in waiting 10,000 frames for the plug-in's answer against the plain loop
// of those frames, in one run: the wait checks once per frame and must allocate nothing
// per frame ("allocations per frame", counted over the waiting frames only), and the
// ratio of the two is printed at the end. The call's start is counted apart ("allocations
// per call start"), which also shows that the counter counts.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "framework/device/passkey/PasskeyController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/PasskeyPlugin.h"

namespace {
std::atomic<std::int64_t> g_passkeyAllocations{0};
}  // namespace

// Every heap allocation of the program is counted (operator new allocates through malloc).
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* malloc(std::size_t size) {
  g_passkeyAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  g_passkeyAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
}

namespace {

constexpr int kWaitFrames = 10000;

kiv::PasskeySignInOptions WaitingOptions() {
  kiv::PasskeySignInOptions options;
  options.prepareVerifyingResponse.challenge = "Y2hhbGxlbmdlIG9mIHRoZSBiZW5jaA";
  options.prepareVerifyingResponse.timeout = 3600 * 1000;  // longer than the frames run
  options.domain = "nerolu.example";
  return options;
}

void BM_PasskeySignInWaiting10000Frames(benchmark::State& state) {
  plat::Engine engine;
  plat::native::NativeBridge::Reset();
  // A plug-in that takes the call and stays silent until the bench answers.
  plat::native::NativeBridge::SetHandler(std::string(plat::native::PasskeyPlugin::PluginClass),
                                         [](const plat::native::NativeCall&) -> plat::native::NativeValue {
                                           return std::nullopt;
                                         });
  auto object = plat::GameObject::Create("PasskeyController");
  auto passkeys = object->AddComponent<kiv::PasskeyController>();
  (void)passkeys->InitializeServiceAsync({});
  std::int64_t waitingAllocations = 0;
  std::int64_t startAllocations = 0;
  for (auto _ : state) {
    const std::int64_t start = g_passkeyAllocations.load(std::memory_order_relaxed);
    auto task = passkeys->SignIn(WaitingOptions());
    const std::int64_t before = g_passkeyAllocations.load(std::memory_order_relaxed);
    startAllocations += before - start;
    for (int i = 0; i < kWaitFrames; ++i) engine.StepFrame();
    waitingAllocations += g_passkeyAllocations.load(std::memory_order_relaxed) - before;
    if (task.IsCompleted()) state.SkipWithError("the sign-in ended before its answer");
    passkeys->passkeyReceiver->OnErrorSignInPassKeyCredentialException("answered");
    engine.StepFrame();
    if (!task.IsCompleted()) state.SkipWithError("the sign-in did not end after its answer");
  }
  state.counters["allocations per frame"] =
      benchmark::Counter(static_cast<double>(waitingAllocations) / kWaitFrames, benchmark::Counter::kAvgIterations);
  // The call's start does allocate (options JSON, bridge log): the counter is live.
  state.counters["allocations per call start"] =
      benchmark::Counter(static_cast<double>(startAllocations), benchmark::Counter::kAvgIterations);
  plat::native::NativeBridge::Reset();
}
BENCHMARK(BM_PasskeySignInWaiting10000Frames)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PlainLoopOf10000Frames(benchmark::State& state) {
  plat::Engine engine;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_passkeyAllocations.load(std::memory_order_relaxed);
    for (int i = 0; i < kWaitFrames; ++i) engine.StepFrame();
    allocations += g_passkeyAllocations.load(std::memory_order_relaxed) - before;
    engine.StepFrame();
  }
  state.counters["allocations per frame"] =
      benchmark::Counter(static_cast<double>(allocations) / kWaitFrames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainLoopOf10000Frames)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kiv::bench::RatioReporter reporter({{"BM_PasskeySignInWaiting10000Frames/repeats:5", "BM_PlainLoopOf10000Frames/repeats:5",
                                       "passkey wait / plain frames"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
