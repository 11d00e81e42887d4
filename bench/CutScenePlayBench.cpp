// The buy-and-open cut scene's per-frame work and the streaming frame player, each beside
// its plain counterpart, with the heap allocations per frame once warm.
//
//   BM_BuyAndOpenFrame      one frame (1/60 s) of the barrel: the director playing the
//                           barrel timeline with endless sway loops (pausing 0.1 s between
//                           them), the mystery box following the director's time on its 14
//                           loaded frames, and the recycle and dollar count-up rewriting
//                           both labels (restarted whenever it ends)
//   BM_EmptyFrame           one frame of the same engine with nothing in it
//   BM_StreamPlay300        a 300-frame stream at 60 frames per second, 8 frames ahead,
//                           prepared and played to its end on a slow content source
//                           (12 bytes a frame: several game frames per frame);
//                           "peak" is the most frames held at once
//   BM_PlainSpriteLoop300   a plain loop over the same 300 frames, already loaded,
//                           assigning each frame's sprite to the image once a frame
// Build with the release preset; allocations are counted by a replaced operator new.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/ui/cutscene/buyandopen/BarrelSwayLoop.h"
#include "game/ui/cutscene/buyandopen/BuyAndOpenCountUp.h"
#include "game/ui/cutscene/frames/FrameSequenceSpriteLoader.h"
#include "game/ui/cutscene/frames/MysteryBoxFrameSequencePlayer.h"
#include "game/ui/cutscene/frames/StreamingFrameSequencePlayer.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/MemoryContentServer.h"
#include "platform/assets/ResourceLocator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Sprite.h"
#include "platform/text/Format.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Text.h"

namespace {

std::atomic<std::size_t> g_cutSceneAllocations{0};

[[gnu::noinline]] void* CutSceneAllocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void CutSceneRelease(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) {
  g_cutSceneAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = CutSceneAllocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { CutSceneRelease(p); }
void operator delete(void* p, std::size_t) noexcept { CutSceneRelease(p); }

namespace {

constexpr float kStep = 1.0f / 60.0f;

plat::EngineSettings BenchEngineSettings() {
  plat::EngineSettings settings;
  settings.stepDelta = kStep;
  return settings;
}

std::vector<std::uint8_t> BenchFramePng(int seed) {
  std::vector<std::uint8_t> rgba(4 * 4 * 4, static_cast<std::uint8_t>(seed));
  return plat::EncodePng(4, 4, rgba);
}

std::filesystem::path BenchFolder(const char* name) {
  auto folder = std::filesystem::temp_directory_path() / (std::string("nerolu-bench-") + name + "-" +
                                                          std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Runs the step of the sway loop in the update, as the cut scene does.
class BenchSwayDriver : public plat::Cloneable<BenchSwayDriver> {
 public:
  std::shared_ptr<plat::PlayableDirector> director;
  nerolu::BarrelSwayLoop loop;
  nerolu::BarrelEffect effect = nerolu::BarrelEffect::Sway(1000000, 0.1f);
  void Update() override {
    if (director->state() != plat::PlayState::Playing) return;
    (void)loop.Update(*director, plat::Time::deltaTime());
  }
};

// The buy-and-open barrel: the engine, local frames of one mystery box, the director, the
// player, the sway loop and the count-up labels.
struct BarrelWorld {
  BarrelWorld() : folder(BenchFolder("barrel")) {
    for (const int n : nerolu::MysteryBoxFrameSequencePlayer::GetRequiredFrameNumbers()) {
      const auto path = folder / nerolu::MysteryBoxFrameSequencePlayer::GetFrameAddress("bench", n);
      std::filesystem::create_directories(path.parent_path());
      const auto png = BenchFramePng(n);
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                   static_cast<std::streamsize>(png.size()));
    }
    store = std::make_unique<plat::AssetStore>(plat::AssetStoreSettings{folder, folder / "cache", nullptr});
    object = plat::GameObject::CreateUI("Barrel");
    image = object->AddComponent<plat::Image>();
    director = object->AddComponent<plat::PlayableDirector>();
    timeline = std::make_shared<plat::TimelineAsset>();
    timeline->fixedDuration = 4.0;
    player = object->AddComponent<nerolu::MysteryBoxFrameSequencePlayer>();
    player->Bind(image, director);
    auto load = player->LoadSpritesAsync("bench", {});
    engine.RunUntilComplete(load);
    sway = object->AddComponent<BenchSwayDriver>();
    sway->director = director;
    sway->loop.Reset(sway->effect);
    auto labels = plat::GameObject::CreateUI("Labels");
    recycleLabel = labels->AddComponent<plat::Text>();
    usdLabel = plat::GameObject::CreateUI("Usd", labels.get())->AddComponent<plat::Text>();
    labelsObject = labels;
    director->Play(timeline);
    // The burst section too: the time runs past the sway section now and then.
    director->set_time(2.7);
  }
  ~BarrelWorld() {
    plat::Object::DestroyImmediate(object);
    store.reset();
    std::filesystem::remove_all(folder);
  }
  void Frame() {
    engine.RunFrame(kStep);
    if (countUp.Step(kStep, recycleLabel.get(), usdLabel.get()))
      countUp.Start(plat::Decimal::Parse("1234.5678"), "#,##0.0000", plat::Decimal::Parse("3.25"), "#,##0.00");
  }

  plat::Engine engine{BenchEngineSettings()};
  std::filesystem::path folder;
  std::unique_ptr<plat::AssetStore> store;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<plat::GameObject> labelsObject;
  std::shared_ptr<plat::Image> image;
  std::shared_ptr<plat::PlayableDirector> director;
  std::shared_ptr<plat::TimelineAsset> timeline;
  std::shared_ptr<nerolu::MysteryBoxFrameSequencePlayer> player;
  std::shared_ptr<BenchSwayDriver> sway;
  std::shared_ptr<plat::Text> recycleLabel;
  std::shared_ptr<plat::Text> usdLabel;
  nerolu::BuyAndOpenCountUp countUp;
};

void BM_BuyAndOpenFrame(benchmark::State& state) {
  BarrelWorld world;
  for (int i = 0; i < 600; ++i) world.Frame();  // warm: every frame shown, the count-up restarted
  const std::size_t before = g_cutSceneAllocations.load();
  for (auto _ : state) world.Frame();
  state.counters["allocs/frame"] =
      static_cast<double>(g_cutSceneAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuyAndOpenFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  plat::Engine engine(BenchEngineSettings());
  for (int i = 0; i < 600; ++i) engine.RunFrame(kStep);
  const std::size_t before = g_cutSceneAllocations.load();
  for (auto _ : state) engine.RunFrame(kStep);
  state.counters["allocs/frame"] =
      static_cast<double>(g_cutSceneAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

constexpr int kStreamFrames = 300;
constexpr int kStreamWindow = 8;

std::string BenchStreamAddress(int n) { return plat::Format("Assets/Remote/Bench/Stream/frame_{0:D4}.png", n); }

// 300 frames on an in-memory content server that delivers 12 bytes a frame.
struct StreamWorld {
  StreamWorld() : folder(BenchFolder("stream")) {
    auto server = std::make_shared<plat::MemoryContentServer>();
    server->set_bytesPerFrame(12);
    std::vector<plat::ContentEntry> entries;
    for (int n = 1; n <= kStreamFrames; ++n) {
      const auto png = BenchFramePng(n);
      plat::ContentEntry entry;
      entry.address = BenchStreamAddress(n);
      entry.url = plat::Format("https://cdn.bench/stream/{0}.png", n);
      entry.size = static_cast<std::int64_t>(png.size());
      entry.hash = "v1";
      server->Put(entry.url, png);
      entries.push_back(std::move(entry));
    }
    store = std::make_unique<plat::AssetStore>(plat::AssetStoreSettings{folder, folder / "cache", server});
    store->AddResourceLocator(std::make_shared<plat::ResourceLocator>("Bench", std::move(entries)));
    object = plat::GameObject::CreateUI("Stream");
    image = object->AddComponent<plat::Image>();
  }
  ~StreamWorld() {
    plat::Object::DestroyImmediate(object);
    store.reset();
    std::filesystem::remove_all(folder);
  }

  plat::Engine engine{BenchEngineSettings()};
  std::filesystem::path folder;
  std::unique_ptr<plat::AssetStore> store;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<plat::Image> image;
};

void BM_StreamPlay300(benchmark::State& state) {
  StreamWorld world;
  std::size_t peak = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.store->ClearCache();
    auto player = world.object->AddComponent<nerolu::StreamingFrameSequencePlayer>();
    player->Setup(world.image, "Assets/Remote/Bench/Stream/frame_{0:D4}.png", 1, kStreamFrames, 60.0f, kStreamWindow);
    state.ResumeTiming();
    auto prepare = player->PrepareAsync({});
    world.engine.RunUntilComplete(prepare);
    auto play = player->PlayAsync({});
    while (!play.IsCompleted()) {
      world.engine.RunFrame(kStep);
      peak = std::max(peak, player->SpriteLoader().LoadedFrameCount());
      ++frames;
    }
    play.Result();
    state.PauseTiming();
    plat::Object::DestroyImmediate(player.get());
    state.ResumeTiming();
  }
  state.counters["peak"] = static_cast<double>(peak);
  state.counters["frames/play"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StreamPlay300)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainSpriteLoop300(benchmark::State& state) {
  StreamWorld world;
  nerolu::FrameSequenceSpriteLoader loader;
  std::vector<int> numbers;
  for (int n = 1; n <= kStreamFrames; ++n) numbers.push_back(n);
  auto load = loader.LoadFramesAsync(BenchStreamAddress, numbers, {});
  world.engine.RunUntilComplete(load);
  std::vector<std::shared_ptr<plat::Sprite>> sprites(kStreamFrames + 1);
  for (int n = 1; n <= kStreamFrames; ++n) loader.TryGetSprite(n, sprites[static_cast<std::size_t>(n)]);
  for (auto _ : state) {
    for (int n = 1; n <= kStreamFrames; ++n) {
      world.engine.RunFrame(kStep);
      world.image->set_spriteName(sprites[static_cast<std::size_t>(n)]->name());
    }
  }
}
BENCHMARK(BM_PlainSpriteLoop300)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kiv::bench::RatioReporter reporter(
      {{"BM_BuyAndOpenFrame", "BM_EmptyFrame"},
       {"BM_StreamPlay300/iterations:3", "BM_PlainSpriteLoop300/iterations:3"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
