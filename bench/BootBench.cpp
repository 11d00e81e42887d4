// The framework's start and reboot in CPU time, each against stepping as many empty
// frames in the same run: the client's framework scene (from the source tree's assets)
// is loaded until boot end, then rebooted until the next boot end. Counters (per
// iteration, milliseconds of process CPU time):
//   boot_ms, boot_frames, boot_empty_ms   start to boot end, and the same number of empty frames
//   reboot_ms, reboot_frames, reboot_empty_ms   one reboot cycle, and its empty frames
//   reboot_extra_ms   what a reboot costs on top of its frames; the budget is 6 ms,
//                     a tenth of its fixed 60 ms wait (reboot_within_budget: 1 or 0).
// The 60 ms wait itself passes on the stepped clock, so it costs only its frames.

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/facade/FacadeSlot.h"
#include "framework/data/config/KivConfig.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"

namespace {

constexpr const char* kKey = "BenchBootKey0123456789abcdefghXY";
constexpr const char* kIv = "BenchBootIv01234";
constexpr double kRebootBudgetMs = 6.0;

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// An asset root with the framework scenes of the source tree and an encrypted config.
struct AssetRoot {
  AssetRoot() {
    const char* source = std::getenv("KIV_SOURCE_DIR");
    const std::filesystem::path sourceDir = source ? source : NEROLU_SOURCE_DIR;
    root = std::filesystem::temp_directory_path() / ("nerolu-bench-boot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "assets" / "Config");
    std::filesystem::copy(sourceDir / "assets" / "Framework", root / "assets" / "Framework",
                          std::filesystem::copy_options::recursive);
    kiv::EncryptionUtil::SetEncryptKey(kKey);
    kiv::KivConfig::SetConfigPassword(kIv);
    const std::string json = R"({"all": []})";
    const auto cipher = kiv::EncryptionUtil::EncryptAes(
        std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()), kIv);
    const auto length = static_cast<std::uint32_t>(cipher.size());
    std::ofstream out(root / "assets" / "Config" / "Config.bytes", std::ios::binary);
    for (int shift = 0; shift < 32; shift += 8) out.put(static_cast<char>((length >> shift) & 0xff));
    out.write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
  }
  ~AssetRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::filesystem::path root;
};

bool BootEnded(const std::shared_ptr<kiv::KivBootController>& previous) {
  auto boot = kiv::KivBootController::Instance();
  return boot && boot != previous && boot->IsBootEnd();
}

/// Runs frames until a boot controller other than `previous` has ended its boot; the frames run.
int RunToBootEnd(plat::Engine& engine, const std::shared_ptr<kiv::KivBootController>& previous) {
  int frames = 0;
  while (!BootEnded(previous)) {
    if (kiv::KivBootController::BootFailure()) throw std::runtime_error(*kiv::KivBootController::BootFailure());
    if (++frames > 1000) throw std::runtime_error("no boot end within 1000 frames");
    engine.StepFrame();
  }
  return frames;
}

double EmptyFramesMs(plat::Engine& engine, int frames) {
  const double begin = CpuMs();
  engine.StepFrames(frames);
  return CpuMs() - begin;
}

void BM_StartAndReboot(benchmark::State& state) {
  static AssetRoot assets;
  kiv::FrameworkComponentRegistry::RegisterAll();
  double bootMs = 0, bootEmptyMs = 0, rebootMs = 0, rebootEmptyMs = 0;
  std::int64_t bootFrames = 0, rebootFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kiv::KivBootController::ResetForTest();
    kiv::SceneChanger::ResetForTest();
    kiv::AddressableController::Clear();
    {
      plat::EngineSettings settings;
      settings.persistentDataPath = (assets.root / "data").string();
      plat::Engine engine(settings);
      plat::AssetStore store(plat::AssetStoreSettings{assets.root / "assets", assets.root / "cache", nullptr});
      state.ResumeTiming();

      double begin = CpuMs();
      auto load = kiv::SceneChanger::ChangeSceneAsync("Framework/KivFramework.scene");
      const int toBoot = RunToBootEnd(engine, nullptr);
      bootMs += CpuMs() - begin;
      bootFrames += toBoot;
      bootEmptyMs += EmptyFramesMs(engine, toBoot);

      auto first = kiv::KivBootController::Instance();
      begin = CpuMs();
      kiv::KivBootController::RebootGame();
      const int toReboot = RunToBootEnd(engine, first);
      rebootMs += CpuMs() - begin;
      rebootFrames += toReboot;
      rebootEmptyMs += EmptyFramesMs(engine, toReboot);
      first.reset();

      state.PauseTiming();
      for (auto& weak : kiv::KivBootController::RootLifeTimeList()) {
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
  state.counters["boot_ms"] = bootMs / n;
  state.counters["boot_frames"] = static_cast<double>(bootFrames) / n;
  state.counters["boot_empty_ms"] = bootEmptyMs / n;
  state.counters["reboot_ms"] = rebootMs / n;
  state.counters["reboot_frames"] = static_cast<double>(rebootFrames) / n;
  state.counters["reboot_empty_ms"] = rebootEmptyMs / n;
  const double extra = (rebootMs - rebootEmptyMs) / n;
  state.counters["reboot_extra_ms"] = extra;
  state.counters["reboot_within_budget"] = extra <= kRebootBudgetMs ? 1 : 0;
}
BENCHMARK(BM_StartAndReboot)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
