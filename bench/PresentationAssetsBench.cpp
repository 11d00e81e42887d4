// The asset loader's page end and the style facade's rarity colours, each against the
// plain work it stands for, in the same run.
//
//   BM_PageEndRelease        the loader's page end over 1,000 recorded handles (100 tackle
//                            thumbnails loaded ten times each, recorded for the ending page)
//   BM_PlainControllerLoop   the same 1,000 handles released by a plain loop of
//                            AddressableController::UnLoadAsset
//   BM_PlainHandleLoop       the same 1,000 handles released by a plain loop of Release
//                            (no record to forget: the floor)
//   BM_RarityImageColor      Style::GetImageColor of a rarity text (the rarity colours are
//                            found once, when the repository builds its tables)
//   BM_PlainMapLookup        the same colour found in a plain unordered_map by a hash
//                            computed beforehand
// Loads are made with the timer paused; only the releases are timed.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/style/StyleSettings.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Sprite.h"

namespace {

using nerolu::AssetLoader;
using Controller = kiv::AddressableController;

constexpr int kDistinct = 100;
constexpr int kRepeats = 10;

// A 1x1 RGBA PNG.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xe0, 0x3a, 0x21, 0xf7, 0x1f, 0x00, 0x03, 0xc0, 0x01, 0xf0,
    0xcf, 0x27, 0xb5, 0xa8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

struct Scene {
  Scene() {
    const auto dir = root / AssetLoader::LocalAssetRootDir / "Common/Tackle/Texture";
    std::filesystem::create_directories(dir);
    for (int i = 0; i < kDistinct; ++i) {
      std::ofstream out(dir / (std::to_string(1000 + i) + ".png"), std::ios::binary);
      out.write(reinterpret_cast<const char*>(kPng), sizeof kPng);
    }
    loader = host->AddComponent<AssetLoader>();
    loader->SetLoadingOverlay({});
    loader->SetCurrentPageSource([] { return std::string("Home"); });
    auto start = loader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(start);
  }
  ~Scene() {
    loader->Dispose();
    Controller::UnloadAll();
    Controller::Clear();
    dispatcher->Dispose();
    std::filesystem::remove_all(root);
  }
  /// Records 1,000 handles: every thumbnail loaded ten times, completed in one frame.
  void Load() {
    std::vector<plat::Task<std::shared_ptr<plat::Sprite>>> tasks;
    tasks.reserve(kDistinct * kRepeats);
    for (int r = 0; r < kRepeats; ++r) {
      for (int i = 0; i < kDistinct; ++i) {
        tasks.push_back(loader->LoadTackleThumbnailAsync(nerolu::TackleId(std::to_string(1000 + i)), {}));
      }
    }
    engine.RunUntil([&] { return tasks.back().IsCompleted(); });
  }
  /// The recorded handles, copied out of the loader.
  [[nodiscard]] std::vector<AssetLoader::UntypedHandle> Handles() const {
    std::vector<AssetLoader::UntypedHandle> out;
    out.reserve(loader->HandleCount());
    for (std::size_t i = 0; i < loader->HandleCount(); ++i) out.push_back(loader->HandleAt(i));
    return out;
  }
  /// Empties the loader's records once the handles were released elsewhere (the
  /// controller skips handles that are no longer valid).
  void ForgetRecords() { kiv::KivEvent::OnLifeTimePageEnd("Home"); }

  std::filesystem::path root = std::filesystem::temp_directory_path() / "nerolu-bench-assets";
  plat::Engine engine;
  plat::AssetStore store{plat::AssetStoreSettings{root, root / "cache", nullptr}};
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<plat::GameObject> host = plat::GameObject::Create("Root");
  std::shared_ptr<AssetLoader> loader;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_PageEndRelease(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    state.PauseTiming();
    scene.Load();
    state.ResumeTiming();
    kiv::KivEvent::OnLifeTimePageEnd("Home");
  }
  state.SetItemsProcessed(state.iterations() * kDistinct * kRepeats);
}
BENCHMARK(BM_PageEndRelease)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_PlainControllerLoop(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    state.PauseTiming();
    scene.Load();
    const auto handles = scene.Handles();
    state.ResumeTiming();
    for (const auto& handle : handles) Controller::UnLoadAsset(handle);
    state.PauseTiming();
    scene.ForgetRecords();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kDistinct * kRepeats);
}
BENCHMARK(BM_PlainControllerLoop)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_PlainHandleLoop(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    state.PauseTiming();
    scene.Load();
    const auto handles = scene.Handles();
    state.ResumeTiming();
    for (const auto& handle : handles) handle.Release();
    state.PauseTiming();
    Controller::Clear();
    scene.ForgetRecords();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kDistinct * kRepeats);
}
BENCHMARK(BM_PlainHandleLoop)->Iterations(300)->Unit(benchmark::kMicrosecond);

const plat::Color kEpic{0.6f, 0.2f, 0.8f, 1.0f};

struct Styles {
  Styles() {
    repository = host->AddComponent<nerolu::StyleSettingsRepository>();
    repository->imgColorStyleSettings.colorStyleSettingList = {{"Rarity_Common", {0.5f, 0.5f, 0.5f, 1}},
                                                               {"Rarity_Uncommon", {0, 1, 0, 1}},
                                                               {"Rarity_Rare", {0, 0, 1, 1}},
                                                               {"Rarity_Epic", kEpic},
                                                               {"Rarity_Legendary", {1, 0.8f, 0, 1}},
                                                               {"Transparent", {0, 0, 0, 0}}};
    auto start = repository->InitializeServiceAsync({});
    TheScene().engine.RunUntilComplete(start);
    style = std::make_unique<nerolu::Style>(repository);
    for (const auto& row : repository->imgColorStyleSettings.colorStyleSettingList) {
      plain.emplace(kiv::Kiv::H(row.styleName), row.color);
    }
  }
  std::shared_ptr<plat::GameObject> host = (TheScene(), plat::GameObject::Create("Style"));
  std::shared_ptr<nerolu::StyleSettingsRepository> repository;
  std::unique_ptr<nerolu::Style> style;
  std::unordered_map<std::int64_t, plat::Color> plain;
};

Styles& TheStyles() {
  static Styles styles;
  return styles;
}

void BM_RarityImageColor(benchmark::State& state) {
  (void)TheStyles();
  std::string_view rarity = "EPIC";
  for (auto _ : state) {
    benchmark::DoNotOptimize(rarity);
    plat::Color colour = nerolu::Style::GetImageColor(rarity);
    benchmark::DoNotOptimize(colour);
  }
}
BENCHMARK(BM_RarityImageColor);

void BM_PlainMapLookup(benchmark::State& state) {
  const auto& plain = TheStyles().plain;
  std::int64_t key = kiv::Kiv::H("Rarity_Epic");
  for (auto _ : state) {
    benchmark::DoNotOptimize(key);
    plat::Color colour = plain.find(key)->second;
    benchmark::DoNotOptimize(colour);
  }
}
BENCHMARK(BM_PlainMapLookup);

}  // namespace

BENCHMARK_MAIN();
