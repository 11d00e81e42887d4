// The tackle mint page's frame while the mint animation plays, on the hand-linked page rig
// (tests/game/pages/mint/MintPageRig.h), against an empty frame of the same rig in the same
// run:
//
// BM_MintPageFrameFollowing: one engine frame, then the page's work after the frame's
//   updates (the screen check and the images following the two pedestal bones through the
//   canvas's world camera).
// BM_MintPageFrameEmpty: the same engine frame without the page's work.
//
// Counter allocations_per_frame: the heap allocations of the page's work per frame (the
// aim: 0). The ratio line gives the following frame over the empty one.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench/support/RatioReporter.h"
#include "platform/engine/Time.h"
#include "tests/game/pages/mint/MintPageRig.h"

namespace {
std::atomic<std::int64_t> g_mintBenchAllocations{0};

// Out of line, so that the compiler does not pair the replaced operator new with free().
[[gnu::noinline]] void* MintBenchAllocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void MintBenchRelease(void* p) noexcept { std::free(p); }
}  // namespace

// Every heap allocation through operator new is counted.
void* operator new(std::size_t size) {
  g_mintBenchAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = MintBenchAllocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { MintBenchRelease(p); }
void operator delete(void* p, std::size_t) noexcept { MintBenchRelease(p); }

namespace {

using nerolu::test::MintPageRig;

void RunMintFrames(benchmark::State& state, bool following) {
  MintPageRig rig;
  plat::Screen::SetResolution(1080, 1920);
  rig.camera->set_orthographic(true);
  rig.cameraObject->transform().set_localPosition({0.0f, 0.0f, -10.0f});
  rig.pageCanvas->set_worldCamera(rig.camera);
  rig.page->UpdateSpineBgScale();
  if (following) rig.page->OnStartTackleMint();
  for (int i = 0; i < 10; ++i) {
    rig.engine.StepFrame();
    if (following) rig.page->AfterLateUpdate();
  }
  std::int64_t pageAllocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    rig.engine.StepFrame();
    if (following) {
      const std::int64_t before = g_mintBenchAllocations.load(std::memory_order_relaxed);
      rig.page->AfterLateUpdate();
      pageAllocations += g_mintBenchAllocations.load(std::memory_order_relaxed) - before;
    }
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      frames ? static_cast<double>(pageAllocations) / static_cast<double>(frames) : 0.0;
  if (following && rig.leftImage->transform().localPosition() == glm::vec3(0.0f)) state.SkipWithError("nothing followed");
}

void BM_MintPageFrameFollowing(benchmark::State& state) { RunMintFrames(state, true); }
BENCHMARK(BM_MintPageFrameFollowing)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_MintPageFrameEmpty(benchmark::State& state) { RunMintFrames(state, false); }
BENCHMARK(BM_MintPageFrameEmpty)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kiv::bench::RatioReporter reporter(
      {{"BM_MintPageFrameFollowing/repeats:5", "BM_MintPageFrameEmpty/repeats:5", "mint frame / empty frame"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
