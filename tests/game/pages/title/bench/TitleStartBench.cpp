// A returning player's start from the title page in wall time, against the round trips of
// the same requests alone, in one run. The client boots Game/Boot.scene from the source
// tree's assets with the development config pointing at the local game server (in this
// process, on loopback) and a local content server (the asset catalogue and its file). A
// first run, left out of the figures, plays the guest road through the real title and
// dialog to the home page (the sign-in stored, the assets downloaded). Each iteration then
// boots again on that data folder, waits until the title has loaded, presses the start
// button and steps the fixed frame clock until the title fires "home" (the start's
// figure); the requests the game server and the content server saw during that start are
// then sent again, one after the other, by a plain HTTP client on loopback (the round
// trips' figure). Counters (per iteration):
//   start_ms        wall milliseconds from the press to "home" fired
//   round_trips_ms  wall milliseconds of the same requests' round trips alone
//   requests        requests the start made (game server and content server)
//   start_frames    frames stepped from the press to "home" fired
//   start_cpu_ms    process CPU milliseconds over the same span (the servers' threads included)
//   x_round_trips   start_ms / round_trips_ms; the aim is at most 2 (within_aim: 1 or 0)

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "apps/client/script/InputScript.h"
#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/facade/FacadeSlot.h"
#include "framework/data/config/KivConfig.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/boot/ProjectComponentRegistry.h"
#include "game/deck/FishingDeckRegistrations.h"
#include "game/home/HomeComponentRegistry.h"
#include "game/ingame/frame/scope/InGameLifeTimeScope.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/chat/UIChatOverlayPage.h"
#include "game/pages/title/UITitle.h"
#include "game/pages/title/UITitleMainViewModel.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/facade/UIUtilRegistrations.h"
#include "game/ui/frame/FrameRegistrations.h"
#include "game/ui/parts/wallet/WalletPartsRegistrations.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/HttpContentSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/native/SecureStorage.h"
#include "platform/ui/control/Button.h"
#include "tests/peers/gameserver/LocalGameServer.h"

namespace {

constexpr const char* kTitleStartKey = "BenchStartKey0123456789abcdefghX";
constexpr const char* kTitleStartIv = "BenchStartIv0123";
constexpr double kTitleStartAim = 2.0;

std::filesystem::path TitleStartSourceDir() {
  const char* source = std::getenv("KIV_SOURCE_DIR");
  return source ? source : NEROLU_SOURCE_DIR;
}

double TitleStartCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::atomic<bool> g_titleStartHomeFired{false};
/// The client's last log lines, for a run that fails.
std::vector<std::string> g_titleStartLastLines;
std::mutex g_titleStartLinesMutex;

/// One request the content server answered: its path.
struct TitleStartContentLog {
  std::mutex mutex;
  std::vector<std::string> paths;
};

/// The two servers on loopback and an asset root whose config points at them.
struct TitleStartPeers {
  TitleStartPeers() {
    const auto source = TitleStartSourceDir();
    std::ifstream pictureFile(source / "assets/Game/Deck/home_bg_common.png", std::ios::binary);
    picture.assign(std::istreambuf_iterator<char>(pictureFile), std::istreambuf_iterator<char>());
    // Replies go out at once: with Nagle's algorithm on the server's socket, a reply's body
    // waits for the client's delayed acknowledgement of its headers (about 40 ms a file).
    content.set_tcp_nodelay(true);
    content.set_mount_point("/", (source / "tests/peers/gameserver/server/content").string());
    content.Get(R"(/.*\.png)", [this](const httplib::Request&, httplib::Response& res) { res.set_content(picture, "image/png"); });
    content.set_logger([this](const httplib::Request& req, const httplib::Response&) {
      std::lock_guard lock(contentLog.mutex);
      contentLog.paths.push_back(req.path);
    });
    contentPort = content.bind_to_any_port("127.0.0.1");
    serving = std::thread([this] { content.listen_after_bind(); });
    const std::string contentUrl = "http://127.0.0.1:" + std::to_string(contentPort) + "/";

    server.SetPictureBaseUrl(contentUrl);
    server.SetVersions(kiv::test::PeerVersions{.assets = R"([{"app": "1.0.0", "asset": "1.0.0.0"}])", .features = {}});

    root = std::filesystem::temp_directory_path() / ("nerolu-bench-title-start-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::filesystem::copy(source / "assets", root / "assets", std::filesystem::copy_options::recursive);
    kiv::EncryptionUtil::SetEncryptKey(kTitleStartKey);
    kiv::KivConfig::SetConfigPassword(kTitleStartIv);
    std::ifstream developConfig(source / "assets/Config/DevelopConfig.json");
    std::string json{std::istreambuf_iterator<char>(developConfig), std::istreambuf_iterator<char>()};
    const auto put = [&json](const std::string& mark, const std::string& value) {
      for (std::size_t at = json.find(mark); at != std::string::npos; at = json.find(mark, at + value.size()))
        json.replace(at, mark.size(), value);
    };
    put("@GAME_SERVER_URL@", server.BaseUrl());
    put("@ASSET_SERVER_URL@", contentUrl);
    const auto cipher = kiv::EncryptionUtil::EncryptAes(
        std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()), kTitleStartIv);
    const auto length = static_cast<std::uint32_t>(cipher.size());
    std::ofstream out(root / "assets" / "Config" / "Config.bytes", std::ios::binary | std::ios::trunc);
    for (int shift = 0; shift < 32; shift += 8) out.put(static_cast<char>((length >> shift) & 0xff));
    out.write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
  }
  ~TitleStartPeers() {
    content.stop();
    serving.join();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  [[nodiscard]] std::size_t ContentRequests() {
    std::lock_guard lock(contentLog.mutex);
    return contentLog.paths.size();
  }
  [[nodiscard]] std::vector<std::string> ContentPathsSince(std::size_t from) {
    std::lock_guard lock(contentLog.mutex);
    return {contentLog.paths.begin() + static_cast<std::ptrdiff_t>(from), contentLog.paths.end()};
  }

  kiv::test::LocalGameServer server{std::make_shared<kiv::test::SystemClock>(), 0};
  httplib::Server content;
  int contentPort = 0;
  std::thread serving;
  std::string picture;
  TitleStartContentLog contentLog;
  std::filesystem::path root;
};

bool TitleStartPageSettled(const std::string& name) {
  if (kiv::KivPage::CurrentPageName() != name) return false;
  for (const auto& weak : kiv::KivBootController::RootLifeTimeList()) {
    const auto object = weak.lock();
    if (!object || !object->IsAlive()) continue;
    if (const auto changer = object->GetComponentInChildren<kiv::PageChanger>(true)) return !changer->IsPageChanging();
  }
  return false;
}

std::shared_ptr<nerolu::UITitle> FindTitle(plat::Engine& engine) {
  auto& scenes = engine.scenes();
  const auto search = [](const plat::Scene& scene) -> std::shared_ptr<nerolu::UITitle> {
    for (const auto& object : scene.GetRootGameObjects())
      if (object && object->activeInHierarchy())
        if (auto title = object->GetComponentInChildren<nerolu::UITitle>()) return title;
    return nullptr;
  };
  for (int i = 0; i < scenes.sceneCount(); ++i)
    if (auto title = search(scenes.GetSceneAt(i))) return title;
  return search(scenes.DontDestroyOnLoadScene());
}

/// One boot of the client on the bench's data folder, torn down as the client ends.
class TitleStartClient {
 public:
  explicit TitleStartClient(const TitleStartPeers& peers)
      : engine_(Settings(peers)),
        store_(plat::AssetStoreSettings{peers.root / "assets", peers.root / "cache",
                                        std::make_shared<plat::HttpContentSource>()}),
        localization_(store_) {
    plat::Application::set_streamingAssetsPath((peers.root / "assets" / "StreamingAssets").string());
    plat::native::SecureStorage::SetDefaultKeyFile(peers.root / "bench.storage-key");
    // As the client registers them, on each engine (some place the engine's own state).
    kiv::FrameworkComponentRegistry::RegisterAll();
    nerolu::ProjectComponentRegistry::RegisterAll();
    nerolu::GameUIComponentRegistry::RegisterAll();
    nerolu::InGameComponentRegistry::RegisterAll();
    nerolu::HomeComponentRegistry::RegisterAll();
    nerolu::PagesComponentRegistry::RegisterAll();
    nerolu::UIChatOverlayPage::Install();  // the chat page the home overlay embeds
    nerolu::FishingDeckRegistrations::Install();
    nerolu::FrameRegistrations::InstallRootRegistrations();
    nerolu::UIUtilRegistrations::InstallRootRegistrations();
    nerolu::WalletPartsRegistrations::InstallRootRegistrations();
    listener_ = plat::Application::AddLogMessageListener([](const plat::LogMessage& m) {
      if (m.condition == "the title fires \"home\"") g_titleStartHomeFired = true;
      std::lock_guard lock(g_titleStartLinesMutex);
      g_titleStartLastLines.push_back(m.condition);
      if (g_titleStartLastLines.size() > 12) g_titleStartLastLines.erase(g_titleStartLastLines.begin());
    });
    load_.emplace(kiv::SceneChanger::ChangeSceneAsync("Game/Boot.scene"));
  }
  ~TitleStartClient() {
    const auto resident = kiv::KivBootController::RootLifeTimeList();
    for (const auto& weak : resident) {
      if (auto object = weak.lock(); object && object->IsAlive()) plat::Object::DestroyImmediate(object.get());
    }
    kiv::KivBootController::ResetForTest();
    engine_.StepFrame();
    kiv::SceneChanger::ResetForTest();
    kiv::AddressableController::Clear();
    kiv::FacadeRegistry::ResetAll();
    plat::Application::RemoveLogMessageListener(listener_);
  }
  plat::Engine& engine() { return engine_; }

 private:
  static plat::EngineSettings Settings(const TitleStartPeers& peers) {
    kiv::KivBootController::ResetForTest();
    kiv::SceneChanger::ResetForTest();
    kiv::AddressableController::Clear();
    plat::EngineSettings settings;
    settings.persistentDataPath = (peers.root / "data").string();
    return settings;
  }

  plat::Engine engine_;
  plat::AssetStore store_;
  plat::LocalizationSystem localization_;
  std::optional<plat::Task<>> load_;
  int listener_ = 0;
};

/// The requests of the start sent again, one after the other; their wall milliseconds.
double ReplayTitleStartRequests(const TitleStartPeers& peers, const std::vector<kiv::test::LoggedRequest>& game,
                                const std::vector<std::string>& content) {
  httplib::Client gameClient(peers.server.BaseUrl());
  httplib::Client contentClient("127.0.0.1", peers.contentPort);
  std::vector<std::pair<httplib::Headers, std::string>> bodies;
  for (const auto& r : game) {
    httplib::Headers headers;
    for (const auto& [name, value] : r.headers)
      if (name != "Host" && name != "Content-Length" && name != "Content-Type") headers.emplace(name, value);
    nlohmann::json body = {{"query", r.query}};
    if (r.variablesJson != "null") body["variables"] = nlohmann::json::parse(r.variablesJson);
    bodies.emplace_back(std::move(headers), body.dump());
  }
  const auto begin = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < game.size(); ++i) {
    const auto res = gameClient.Post(game[i].path, bodies[i].first, bodies[i].second, "application/json");
    if (!res) throw std::runtime_error("a replayed request to the game server failed");
  }
  for (const auto& path : content) {
    const auto res = contentClient.Get(path);
    if (!res) throw std::runtime_error("a replayed request to the content server failed");
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void BM_TitleReturningStart(benchmark::State& state) {
  static TitleStartPeers peers;
  // The first run: a new guest through the real title and dialog, to the home page.
  static bool signedUp = false;
  if (!signedUp) {
    std::filesystem::remove_all(peers.root / "data");
    TitleStartClient client(peers);
    nerolu::client::InputScriptRunner runner(client.engine(),
                                             nerolu::client::ParseInputScript("wait-page Title\nguest-start\nwait-page Home\n"));
    client.engine().RunUntil([&] { return !runner.Step(); }, 100000);
    if (!runner.Done() || !TitleStartPageSettled("Home")) {
      std::string last;
      std::lock_guard lock(g_titleStartLinesMutex);
      for (const auto& line : g_titleStartLastLines) last += "\n  " + line;
      state.SkipWithError(("the first run did not reach home: " + runner.Failure().value_or("out of frames") + last).c_str());
      return;
    }
    signedUp = true;
  }

  double startMs = 0;
  double roundTripsMs = 0;
  double requests = 0;
  double cpuMs = 0;
  double frames = 0;
  for (auto _ : state) {
    TitleStartClient client(peers);
    auto& engine = client.engine();
    std::shared_ptr<nerolu::UITitle> title;
    const bool loaded = engine.RunUntil(
        [&] {
          if (!TitleStartPageSettled("Title")) return false;
          if (!title) title = FindTitle(engine);
          const auto vm = title ? title->services().viewModel : nullptr;
          return vm && vm->IsLoadVersionAndDisplayCompleted;
        },
        20000);
    std::shared_ptr<plat::Button> start;
    if (loaded && title)
      for (const auto& button : title->gameObject().GetComponentsInChildren<plat::Button>())
        if (button->gameObject().name() == "StartButton") start = button;
    if (!start) {
      state.SkipWithError("the title did not load with its start button");
      break;
    }
    // The title's own loads (its land picture's decoding on the pool) done: the start's
    // figure holds the start alone.
    engine.RunUntil([&] { return engine.loop().PendingPoolJobs() == 0 && !engine.loop().HasPosted(); }, 20000);
    engine.StepFrames(5);
    const std::size_t gameFrom = peers.server.Log().size();
    const std::size_t contentFrom = peers.ContentRequests();
    g_titleStartHomeFired = false;

    const auto firstFrame = plat::Time::frameCount();
    const double cpuBegin = TitleStartCpuMs();
    const auto begin = std::chrono::steady_clock::now();
    start->Press();
    const bool fired = engine.RunUntil([] { return g_titleStartHomeFired.load(); }, 20000);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    cpuMs += TitleStartCpuMs() - cpuBegin;
    frames += static_cast<double>(plat::Time::frameCount() - firstFrame);
    if (!fired) {
      state.SkipWithError("the title did not fire \"home\"");
      break;
    }
    const auto log = peers.server.Log();
    const std::vector<kiv::test::LoggedRequest> game(log.begin() + static_cast<std::ptrdiff_t>(gameFrom), log.end());
    const auto content = peers.ContentPathsSince(contentFrom);
    // Home's own loading is not the start's: the page is left to settle outside the figures.
    engine.RunUntil([] { return TitleStartPageSettled("Home"); }, 20000);

    const double replay = ReplayTitleStartRequests(peers, game, content);
    state.SetIterationTime(ms / 1000.0);
    startMs += ms;
    roundTripsMs += replay;
    requests += static_cast<double>(game.size() + content.size());
  }
  const auto n = static_cast<double>(state.iterations());
  if (n == 0 || roundTripsMs <= 0) return;
  state.counters["start_ms"] = startMs / n;
  state.counters["round_trips_ms"] = roundTripsMs / n;
  state.counters["requests"] = requests / n;
  state.counters["start_cpu_ms"] = cpuMs / n;
  state.counters["start_frames"] = frames / n;
  state.counters["x_round_trips"] = startMs / roundTripsMs;
  state.counters["within_aim"] = startMs / roundTripsMs <= kTitleStartAim ? 1 : 0;
}
BENCHMARK(BM_TitleReturningStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
