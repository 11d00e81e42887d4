// The tackle mint page's frame while the mint animation plays, on a hand-linked page (the
// view on an object of its own under a canvas with a world camera, the pedestals' skeleton,
// the two images and collect marks, the background), against an empty frame of the same
// scene in the same run:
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
#include <memory>
#include <new>

#include "bench/support/RatioReporter.h"
#include "game/pages/tackle/mint/UITackleMint.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/render/Camera.h"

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

using nerolu::UITackleMint;

/// The page and the scene parts its per-frame work moves.
struct MintBenchScene {
  MintBenchScene() {
    canvasObject = plat::GameObject::CreateUI("Canvas");
    canvas = canvasObject->AddComponent<plat::Canvas>();
    cameraObject = plat::GameObject::Create("Camera");
    camera = cameraObject->AddComponent<plat::Camera>();
    camera->set_orthographic(true);
    cameraObject->transform().set_localPosition({0.0f, 0.0f, -10.0f});
    canvas->set_worldCamera(camera);
    pageObject = plat::GameObject::CreateUI("UITackleMint", canvasObject.get());
    page = pageObject->AddComponent<UITackleMint>();
    const auto child = [&](const char* name) { return plat::GameObject::CreateUI(name, pageObject.get()); };
    auto skeletonObject = child("SpineBg");
    auto skeleton = skeletonObject->AddComponent<plat::SkeletonRenderer>();
    auto data = std::make_shared<plat::SkeletonData>();
    data->AddBone("root", "", 0, 0);
    data->AddBone(UITackleMint::leftBoneName, "root", -2.5f, -1.2f);
    data->AddBone(UITackleMint::rightBoneName, "root", 2.5f, -1.2f);
    skeleton->set_skeletonData(data);
    page->skeletonGraphic.Set(skeleton);
    page->spineBg.Set(skeletonObject->GetComponent<plat::Transform>());
    leftImage = child("LeftImage")->AddComponent<plat::RawImage>();
    page->leftTackleImage.Set(leftImage);
    page->rightTackleImage.Set(child("RightImage")->AddComponent<plat::RawImage>());
    page->leftCollect.Set(child("LeftCollect")->GetComponent<plat::Transform>());
    page->rightCollect.Set(child("RightCollect")->GetComponent<plat::Transform>());
    page->canvas.Set(canvas);
  }
  plat::Engine engine;
  std::shared_ptr<plat::GameObject> canvasObject, cameraObject, pageObject;
  std::shared_ptr<plat::Canvas> canvas;
  std::shared_ptr<plat::Camera> camera;
  std::shared_ptr<UITackleMint> page;
  std::shared_ptr<plat::RawImage> leftImage;
};

void RunMintFrames(benchmark::State& state, bool following) {
  MintBenchScene rig;
  plat::Screen::SetResolution(1080, 1920);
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
