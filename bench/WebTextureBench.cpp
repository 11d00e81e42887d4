// 100 web textures that the image cache holds, loaded through KivWebTexture::CreateAsync
// (the loader's entry, the cache file read, the PNG decode into a texture, and Delete),
// against libspng decoding the same 100 cache files read from disk, in one run.
//
//   BM_CreateAsyncFromCache   100 CreateAsync calls of cached URLs until all completed,
//                             then Delete of each (the next round reads the files again)
//   BM_SpngDecodeSameFiles    the same 100 files read and decoded to RGBA8 with libspng,
//                             each into a buffer of its own kept until the round ends
// The images are 128 x 128 PNGs as the loader saved them. The loader's round must stay
// within 1.2x the decoder's. On a busy machine interleave the two:
//   bench_web_texture --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true
// Release preset, 15 cores at load 18: medians 13.7 ms against 13.6 ms (1.01x); before the
// texture flipped its rows in place (a second buffer per image) 28.5 ms against 19.7 ms.

#include <benchmark/benchmark.h>

#include <spng.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Texture2D.h"

namespace {

namespace fs = std::filesystem;

constexpr int kImages = 100;
constexpr int kSide = 128;

struct World {
  World() {
    kiv::EncryptionUtil::SetEncryptKey("BenchKey32LettersAndDigits000001");
    root = fs::temp_directory_path() / ("kiv-bench-webtex-" + std::to_string(::getpid()));
    fs::create_directories(root);
    plat::EngineSettings settings;
    settings.persistentDataPath = root.string();
    engine = std::make_unique<plat::Engine>(settings);
    dispatcher = std::make_shared<kiv::EventDispatcher>();
    store = std::make_shared<kiv::DataModelContainer>();
    model = std::make_unique<kiv::KivDataModel>(store);
    executor = std::make_shared<kiv::DataApiExecutor>();
    dataApi = std::make_unique<kiv::KivDataApi>(executor);
    object = plat::GameObject::Create("Cache");
    cache = object->AddComponent<kiv::CacheContainer>();
    cache->set_CacheSettings({"ImageCache", 600});
    auto cacheStart = cache->OnAllServiceInitializedAsync({});
    engine->RunUntilComplete(cacheStart);
    loader = std::make_shared<kiv::WebTextureLoader>(cache);
    auto start = loader->OnAllServiceInitializedAsync({});
    engine->RunUntilComplete(start);
    facade = std::make_unique<kiv::KivWebTexture>(loader);
    lifeTime = std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Page);

    for (int i = 0; i < kImages; ++i) {
      const std::string url = "https://cdn.example/lands/" + std::to_string(i) + ".png";
      auto texture = plat::MakeObject<plat::Texture2D>(kSide, kSide);
      auto pixels = texture->GetRawTextureData();
      for (std::size_t p = 0; p < pixels.size(); ++p) pixels[p] = static_cast<std::uint8_t>((p * 31 + i * 7) ^ (p >> 9));
      auto save = cache->SaveCacheAsync(url, *texture, std::nullopt, {});
      engine->RunUntilComplete(save);
      urls.push_back(url);
      files.push_back((fs::path(root) / "ImageCache" / std::to_string(kiv::Kiv::H(url))).string());
      if (!fs::is_regular_file(files.back())) throw std::runtime_error("no cache file at " + files.back());
    }
  }
  ~World() {
    facade.reset();
    loader->Dispose();
    plat::Object::DestroyImmediate(object.get());
    dispatcher->Dispose();
    engine.reset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  fs::path root;
  std::unique_ptr<plat::Engine> engine;
  std::shared_ptr<kiv::EventDispatcher> dispatcher;
  std::shared_ptr<kiv::DataModelContainer> store;
  std::unique_ptr<kiv::KivDataModel> model;
  std::shared_ptr<kiv::DataApiExecutor> executor;
  std::unique_ptr<kiv::KivDataApi> dataApi;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<kiv::CacheContainer> cache;
  std::shared_ptr<kiv::WebTextureLoader> loader;
  std::unique_ptr<kiv::KivWebTexture> facade;
  std::shared_ptr<kiv::ILifeTimeHandle> lifeTime;
  std::vector<std::string> urls;
  std::vector<std::string> files;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_CreateAsyncFromCache(benchmark::State& state) {
  World& world = TheWorld();
  std::vector<plat::Task<std::int64_t>> loads;
  loads.reserve(kImages);
  for (auto _ : state) {
    loads.clear();
    for (const std::string& url : world.urls) {
      loads.push_back(kiv::KivWebTexture::CreateAsync(url, world.lifeTime, true, false));
    }
    world.engine->RunUntil([&] {
      for (const auto& load : loads) {
        if (!load.IsCompleted()) return false;
      }
      return true;
    });
    for (const std::string& url : world.urls) {
      if (kiv::KivWebTexture::Get(kiv::Kiv::H(url)) == nullptr) state.SkipWithError("a texture did not load");
      kiv::KivWebTexture::Delete(url);
    }
    world.engine->StepFrame();  // the deleted textures are destroyed at the frame's end
  }
  state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_CreateAsyncFromCache)->Unit(benchmark::kMillisecond);

void BM_SpngDecodeSameFiles(benchmark::State& state) {
  World& world = TheWorld();
  // Each image into a buffer of its own, all kept until the round ends, as the loader
  // keeps its 100 textures.
  std::vector<std::vector<std::uint8_t>> images;
  images.reserve(kImages);
  for (auto _ : state) {
    images.clear();
    for (const std::string& file : world.files) {
      std::ifstream in(file, std::ios::binary | std::ios::ate);
      std::vector<char> bytes(static_cast<std::size_t>(in.tellg()));
      in.seekg(0);
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      spng_ctx* ctx = spng_ctx_new(0);
      spng_set_png_buffer(ctx, bytes.data(), bytes.size());
      std::size_t size = 0;
      if (spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) != 0) state.SkipWithError("not a PNG");
      auto& pixels = images.emplace_back(size);
      if (spng_decode_image(ctx, pixels.data(), size, SPNG_FMT_RGBA8, 0) != 0) state.SkipWithError("decode failed");
      spng_ctx_free(ctx);
      benchmark::DoNotOptimize(pixels.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_SpngDecodeSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace
