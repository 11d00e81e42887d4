// The game's boot to its title page in CPU time, against the fixed waits on that path
// (the AppBooter's 500 ms of game time; nothing else on it waits a fixed time). The
// source tree's assets are loaded, with a config pointing at a local content server on
// loopback, from which the start fetches its asset catalogue (no request reaches the game
// server before the title page, so none is served); every iteration is a first run (empty data folder), stepped on the fixed
// frame clock from loading Game/Boot.scene until "Title" is the current page and its
// change has finished. Counters (per iteration):
//   title_ms        process CPU milliseconds from the scene load to the title
//   title_frames    frames stepped
//   fixed_wait_ms   the fixed waits on the path (500)
//   cpu_share_of_waits   title_ms / fixed_wait_ms; the target is at most 0.10
//                        (within_target: 1 or 0)

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>

#include <httplib.h>

#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/boot/AppBooter.h"
#include "game/app/boot/ProjectComponentRegistry.h"
#include "game/pages/PagesComponentRegistry.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/HttpContentSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/localization/LocalizationSystem.h"

namespace {

constexpr const char* kKey = "BenchTitleKey0123456789abcdefghX";
constexpr const char* kIv = "BenchTitleIv0123";
constexpr double kTargetShare = 0.10;

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::filesystem::path SourceDir() {
  const char* source = std::getenv("KIV_SOURCE_DIR");
  return source ? source : NEROLU_SOURCE_DIR;
}

/// The content server on loopback and an asset root whose config points at it.
struct Peers {
  Peers() {
    content.set_mount_point("/", (SourceDir() / "tests/peers/gameserver/server/content").string());
    const int port = content.bind_to_any_port("127.0.0.1");
    serving = std::thread([this] { content.listen_after_bind(); });
    contentUrl = "http://127.0.0.1:" + std::to_string(port) + "/";

    root = std::filesystem::temp_directory_path() / ("nerolu-bench-title-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::filesystem::copy(SourceDir() / "assets", root / "assets", std::filesystem::copy_options::recursive);
    kiv::EncryptionUtil::SetEncryptKey(kKey);
    kiv::KivConfig::SetConfigPassword(kIv);
    auto entry = [](const char* key, const std::string& value) {
      return R"({"name": )" + std::to_string(kiv::Kiv::H(key)) + R"(, "value": ")" + value + R"("})";
    };
    const std::string json = R"({"all": [)" + entry("GameServerUrl", "http://127.0.0.1:9/") + ", " +
                             entry("GraphQL.EndPoint", "graphql") + ", " + entry("AssetServerUrl", contentUrl) + ", " +
                             entry("AssetServerInternalIdReplaceFrom", "http://assets.invalid/") + "]}";
    const auto cipher = kiv::EncryptionUtil::EncryptAes(
        std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()), kIv);
    const auto length = static_cast<std::uint32_t>(cipher.size());
    std::ofstream out(root / "assets" / "Config" / "Config.bytes", std::ios::binary | std::ios::trunc);
    for (int shift = 0; shift < 32; shift += 8) out.put(static_cast<char>((length >> shift) & 0xff));
    out.write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
  }
  ~Peers() {
    content.stop();
    serving.join();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  httplib::Server content;
  std::thread serving;
  std::string contentUrl;
  std::filesystem::path root;
};

bool TitleReached() {
  if (kiv::KivPage::CurrentPageName() != "Title") return false;
  for (const auto& weak : kiv::KivBootController::RootLifeTimeList()) {
    const auto object = weak.lock();
    if (!object || !object->IsAlive()) continue;
    if (const auto changer = object->GetComponentInChildren<kiv::PageChanger>(true)) return !changer->IsPageChanging();
  }
  return false;
}

void BM_BootToTitle(benchmark::State& state) {
  static Peers peers;
  kiv::FrameworkComponentRegistry::RegisterAll();
  nerolu::ProjectComponentRegistry::RegisterAll();
  nerolu::PagesComponentRegistry::RegisterAll();
  double titleMs = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kiv::KivBootController::ResetForTest();
    kiv::SceneChanger::ResetForTest();
    kiv::AddressableController::Clear();
    std::filesystem::remove_all(peers.root / "data");
    {
      plat::EngineSettings settings;
      settings.persistentDataPath = (peers.root / "data").string();
      plat::Engine engine(settings);
      plat::Application::set_streamingAssetsPath((peers.root / "assets" / "StreamingAssets").string());
      plat::AssetStore store(plat::AssetStoreSettings{peers.root / "assets", peers.root / "cache",
                                                      std::make_shared<plat::HttpContentSource>()});
      plat::LocalizationSystem localization(store);
      state.ResumeTiming();

      const double begin = CpuMs();
      const auto firstFrame = plat::Time::frameCount();
      auto load = kiv::SceneChanger::ChangeSceneAsync("Game/Boot.scene");
      if (!engine.RunUntil(TitleReached, 5000)) throw std::runtime_error("the title was not reached");
      titleMs += CpuMs() - begin;
      frames += plat::Time::frameCount() - firstFrame;

      state.PauseTiming();
      const auto resident = kiv::KivBootController::RootLifeTimeList();
      for (const auto& weak : resident) {
        if (auto object = weak.lock(); object && object->IsAlive()) plat::Object::DestroyImmediate(object.get());
      }
      kiv::KivBootController::ResetForTest();
      engine.StepFrame();
      kiv::SceneChanger::ResetForTest();
      kiv::AddressableController::Clear();
      kiv::FacadeRegistry::ResetAll();
    }
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  const double waitMs = nerolu::AppBooter::BootDelaySeconds * 1000.0;
  state.counters["title_ms"] = titleMs / n;
  state.counters["title_frames"] = static_cast<double>(frames) / n;
  state.counters["fixed_wait_ms"] = waitMs;
  state.counters["cpu_share_of_waits"] = titleMs / n / waitMs;
  state.counters["within_target"] = titleMs / n / waitMs <= kTargetShare ? 1 : 0;
}
BENCHMARK(BM_BootToTitle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
