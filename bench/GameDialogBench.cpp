// The game dialogs' frame cost: a frame (the engine's step and the view updater's pass)
// with two dialogs open and waited for (the two-option select dialog through the facade,
// the game's confirmation through the framework's opener, both from the client's own
// templates and settings), against the same frame of the same scene with no dialog open
// (aim: within 1.5×), with the heap allocations of each frame (aim: none once open).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>

#include "bench/support/DialogBenchScene.h"
#include "bench/support/RatioReporter.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ui/dialog/system/UISelectDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"

namespace {
std::atomic<std::int64_t> g_dialogBenchAllocations{0};

// Out of line, so that the compiler does not pair the replaced operator new with free().
[[gnu::noinline]] void* DialogBenchAllocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void DialogBenchRelease(void* p) noexcept { std::free(p); }
}  // namespace

// Every heap allocation through operator new is counted.
void* operator new(std::size_t size) {
  g_dialogBenchAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = DialogBenchAllocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { DialogBenchRelease(p); }
void operator delete(void* p, std::size_t) noexcept { DialogBenchRelease(p); }

namespace {

using namespace nerolu;

/// The client's dialogs over the repository's assets, with or without two open.
struct DialogScene {
  bench::DialogBenchScene scene{"nerolu-bench-dialog-cache"};
  std::optional<plat::Task<std::int64_t>> select;
  std::optional<plat::Task<std::int64_t>> confirm;

  DialogScene() { scene.MakeDialogs({"Select", "Confirm"}); }
  ~DialogScene() { Close(); }

  void Open() {
    auto model = scene.scope->container()->Resolve<UISelectDialogViewModel>();
    model->Title = "Confirmation";
    model->Content = "Play a turbo game?";
    model->Option1Text = "Normal";
    model->Option2Text = "Turbo";
    select.emplace(UIUtil::OpenSelectDialogAsync({}));
    confirm.emplace(kiv::KivUI::OpenConfirmDialogAsync("Sell", "Sell the rod?", "Sell", "Keep", ""));
    for (int i = 0; i < 10; ++i) scene.Frame();
  }
  void Close() {
    scene.CancelOpen({"Select", "Confirm"});
    for (int i = 0; i < 5; ++i) scene.Frame();
    select.reset();
    confirm.reset();
  }
};

void RunDialogFrames(benchmark::State& state, bool open) {
  DialogScene scene;
  if (open) scene.Open();
  bench::TimeDialogFrames(state, [&scene] { scene.scene.Frame(); }, g_dialogBenchAllocations);
  if (open && (scene.select->IsCompleted() || scene.confirm->IsCompleted())) state.SkipWithError("a dialog closed");
}

void BM_DialogFrameTwoOpen(benchmark::State& state) { RunDialogFrames(state, true); }
BENCHMARK(BM_DialogFrameTwoOpen)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_DialogFrameNoneOpen(benchmark::State& state) { RunDialogFrames(state, false); }
BENCHMARK(BM_DialogFrameNoneOpen)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kiv::bench::RatioReporter reporter(
      {{"BM_DialogFrameTwoOpen/repeats:5", "BM_DialogFrameNoneOpen/repeats:5", "two open dialogs / none"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
