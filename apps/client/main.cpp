// The headless client: loads the game's boot scene from the asset root, which composes
// and starts the framework and then the game (its start steps, each logged with its
// frame, and the page changer's first page), and runs the frame loop in real time,
// logging to standard output. Remote content comes over HTTP from config
// "AssetServerUrl". Stops on SIGINT or SIGTERM, after --frames N frames, once the page
// named by --until-page is current (exit 0), or when the start or a reboot fails (exit 1,
// naming the cause; also when --frames ran out before the --until-page page). Faulty arguments exit 2 with a message that
// names the argument; --help prints the usage and exits 0.
//
// --input-script FILE plays a player's steps (InputScript.h): the client exits 0 once the
// last step is done, 1 when a step cannot be done. The --until-page page ends the run
// (exit 0) whatever step the script is at; a script left before its end is named, with
// its line, in a log line. At exit the client logs the CPU time
// it used with the wall time it ran. Each page started is logged with its frame.
//
// One client at a time on a data folder: the client holds an advisory lock (flock) on
// client.lock in the folder while it runs; a second one exits 1 naming the folder.
//
// The build's settings (the AES key and the three vectors) come from a settings file
// outside the sources (--settings, by default build-settings.json in the data folder):
//   {"aesKey": "<32 characters>", "configIv": "<16>", "dataApiIv": "<16>", "credentialIv": "<16>"}
// and, optionally, the web views' basic-auth credentials ("webViewUser", "webViewPassword"),
// kept encrypted in memory as the build's own are, and the products of the platform store's
// stand-in, each with its localized price text and currency ("storeProducts": [{"id":
// "tackle_pack", "price": "$0.99", "currency": "USD"}]; none: the store sells nothing), whose
// orders then have transaction ids of the run's own.
// scripts/run.sh writes one with fresh random values and encrypts the development
// config with it into a config asset outside the sources (--config FILE). The secure
// storage's key is kept beside the settings file (its name with ".storage-key" in place
// of its extension), apart from the data folder, made on first use.

#include <atomic>
#include <chrono>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#if __has_include(<malloc.h>)
#include <malloc.h>  // glibc's mallinfo2 and malloc_info
#endif
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "apps/client/script/InputScript.h"
#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/boot/KivStartup.h"
#include "framework/page/scene/SceneChanger.h"
#include "game/app/boot/ProjectComponentRegistry.h"
#include "game/app/env/EnvUtil.h"
#include "game/deck/FishingDeckRegistrations.h"
#include "game/ingame/frame/scope/InGameLifeTimeScope.h"
#include "game/home/HomeComponentRegistry.h"
#include "game/pages/chat/UIChatOverlayPage.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/frame/FrameRegistrations.h"
#include "game/ui/facade/UIUtilRegistrations.h"
#include "game/ui/parts/wallet/WalletPartsRegistrations.h"
#include "game/pages/wallet/subpages/swap/SwapSubPageRegistrations.h"
#include "game/pages/wallet/subpages/WalletSendPageRegistrations.h"
#include "game/pages/shop/iap/IapPurchaseRegistrations.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/HttpContentSource.h"
#include "platform/assets/LocalAssetFiles.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/native/SecureStorage.h"
#include "platform/native/StoreService.h"
#include "platform/net/WebRequest.h"

#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33) && !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if !__has_feature(address_sanitizer)
#define NEROLU_GLIBC_HEAP_FIGURES 1
#endif
#else
#define NEROLU_GLIBC_HEAP_FIGURES 1
#endif
#endif

#ifndef NEROLU_ASSET_ROOT
#define NEROLU_ASSET_ROOT "assets"
#endif

namespace {

constexpr const char* kBootScene = "Game/Boot.scene";
constexpr const char* kSettingsFileName = "build-settings.json";
constexpr const char* kLockFileName = "client.lock";
constexpr const char* kConfigAddress = "Config/Config.bytes";
constexpr std::int64_t kMaxFrames = std::numeric_limits<std::int32_t>::max();

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

const char* TypeName(plat::LogType type) {
  switch (type) {
    case plat::LogType::Error: return "error";
    case plat::LogType::Assert: return "assert";
    case plat::LogType::Warning: return "warning";
    case plat::LogType::Log: return "log";
    case plat::LogType::Exception: return "exception";
  }
  return "log";
}

constexpr const char* kUsage =
    "usage: nerolu-client [--frames N] [--until-page NAME] [--scene ADDRESS] [--data-dir PATH] [--settings FILE]\n"
    "                     [--asset-root DIR] [--config FILE] [--server-url URL] [--input-script FILE]\n"
    "  --frames N        stop after N frames (0 to 2147483647); without it, run until interrupted\n"
    "  --until-page NAME stop (exit 0) once the page NAME is current, for example Title, even\n"
    "                    with an input script that has not reached its end\n"
    "  --scene ADDRESS   the first scene (default: Game/Boot.scene)\n"
    "  --data-dir PATH   the application's data folder (default: $XDG_DATA_HOME/nerolu or ~/.local/share/nerolu)\n"
    "  --settings FILE   the build settings: AES key and vectors (default: build-settings.json in the data folder)\n"
    "  --asset-root DIR  the folder the assets are loaded from (default: the source tree's assets/)\n"
    "  --config FILE     the encrypted config asset (default: Config/Config.bytes in the asset folder)\n"
    "  --server-url URL  the game server (http:// or https://)\n"
    "  --input-script FILE  a player's steps to play, one a line: wait-page NAME [S], guest-start, press NAME[#N] [S],\n"
    "                    wait-shown NAME [S], tap-card LIST N [S], long-press LIST N [S], log-cards LIST [S],\n"
    "                    pull LIST [S], wait-loaded [S], tap-cell N, wait S, type NAME TEXT,\n"
    "                    type-mailed NAME FILE ADDRESS [S], type-code NAME FILE [S], open-page NAME,\n"
    "                    hold NAME S [S], wait-text NAME TEXT [S], web-message TEXT,\n"
    "                    on NAME press BUTTON (a standing rule), optional [in PAGE] STEP; exit 0 at its end\n"
    "  --log-rss N       log the resident memory size at the start, every N seconds (1 to 86400) and at the end,\n"
    "                    and the heap's live and held bytes as each page starts\n"
    "  --trust-certificates FILE  https trusts only these PEM certificates, in place of the system's store\n"
    "                    (the local market site's own certificate)\n"
    "  --help            this text\n";

/// A fault of the arguments: the message names the argument; exit 2.
struct ArgumentError {
  std::string message;
};

struct Options {
  std::optional<std::int64_t> frames;
  std::optional<std::string> untilPage;
  std::string scene = kBootScene;
  std::optional<std::string> dataDir;
  std::optional<std::string> settingsFile;
  std::string assetRoot = NEROLU_ASSET_ROOT;
  std::optional<std::string> configFile;
  std::string serverUrl;
  std::vector<nerolu::client::ScriptStep> script;
  bool hasScript = false;
  std::string scriptFile;  // as given
  std::optional<int> logRssSeconds;
  std::optional<std::string> trustCertificates;  // PEM text
  bool help = false;
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::int64_t ParseFrames(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec == std::errc::invalid_argument || ptr != end || (ec == std::errc{} && value < 0)) {
    throw ArgumentError{"--frames: expected a whole number of frames from 0 to " + std::to_string(kMaxFrames) +
                        ", got " + Quoted(text)};
  }
  if (ec == std::errc::result_out_of_range || value > kMaxFrames) {
    throw ArgumentError{"--frames: " + Quoted(text) + " is too large (at most " + std::to_string(kMaxFrames) + ")"};
  }
  return value;
}

Options ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    const bool takesValue = arg == "--frames" || arg == "--until-page" || arg == "--scene" || arg == "--data-dir" || arg == "--settings" || arg == "--asset-root" || arg == "--config" ||
                            arg == "--server-url" || arg == "--input-script" || arg == "--log-rss" ||
                            arg == "--trust-certificates";
    if (!takesValue) throw ArgumentError{"unknown argument " + Quoted(arg)};
    if (i + 1 >= argc) throw ArgumentError{arg + ": a value is missing"};
    const std::string value = argv[++i];
    if (arg == "--frames") {
      options.frames = ParseFrames(value);
      continue;
    }
    if (value.empty()) throw ArgumentError{arg + ": the value is empty"};
    if (arg == "--until-page") {
      options.untilPage = value;
    } else if (arg == "--scene") {
      options.scene = value;
    } else if (arg == "--data-dir") {
      options.dataDir = value;
    } else if (arg == "--settings") {
      options.settingsFile = value;
    } else if (arg == "--asset-root") {
      options.assetRoot = value;
    } else if (arg == "--config") {
      options.configFile = value;
    } else if (arg == "--log-rss") {
      int seconds = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
      if (ec != std::errc{} || end != value.data() + value.size() || seconds < 1 || seconds > 86400)
        throw ArgumentError{"--log-rss: expected a whole number of seconds from 1 to 86400, got " + Quoted(value)};
      options.logRssSeconds = seconds;
    } else if (arg == "--input-script") {
      std::ifstream in(value, std::ios::binary);
      if (!in) throw ArgumentError{"--input-script: " + Quoted(value) + " cannot be read"};
      std::stringstream text;
      text << in.rdbuf();
      try {
        options.script = nerolu::client::ParseInputScript(text.str());
      } catch (const std::invalid_argument& e) {
        throw ArgumentError{"--input-script: " + Quoted(value) + ", " + e.what()};
      }
      options.hasScript = true;
      options.scriptFile = value;
    } else if (arg == "--trust-certificates") {
      std::ifstream in(value, std::ios::binary);
      std::stringstream text;
      if (!in || !(text << in.rdbuf())) throw ArgumentError{"--trust-certificates: " + Quoted(value) + " cannot be read"};
      if (text.str().find("-----BEGIN CERTIFICATE-----") == std::string::npos)
        throw ArgumentError{"--trust-certificates: " + Quoted(value) + " holds no PEM certificate"};
      options.trustCertificates = text.str();
    } else {
      if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0)
        throw ArgumentError{"--server-url: expected an http:// or https:// URL, got " + Quoted(value)};
      options.serverUrl = value;
    }
  }
  return options;
}

/// The default data folder; empty when neither XDG_DATA_HOME nor HOME is set.
std::string DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/nerolu";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/nerolu";
  return {};
}

/// Makes the data folder and proves that it can be written; the error names the path.
std::optional<std::string> PrepareDataFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return "data folder " + Quoted(folder.string()) + " cannot be created: " + ec.message();
  if (!std::filesystem::is_directory(folder, ec)) return "data folder " + Quoted(folder.string()) + " is not a folder";
  const auto probe = folder / ".nerolu-write-check";
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    if (!out || !(out << "ok") || !out.flush())
      return "data folder " + Quoted(folder.string()) + " cannot be written";
  }
  std::filesystem::remove(probe, ec);
  return std::nullopt;
}

/// The store stand-in's catalog from the settings' "storeProducts", when it is there: an
/// array of {"id", "price", "currency"} (texts; "currency" may be left out), each id once.
/// The error names the file and the entry.
std::optional<std::string> ApplyStoreProducts(const nlohmann::json& settings, const std::filesystem::path& file) {
  const auto list = settings.find("storeProducts");
  if (list == settings.end()) return std::nullopt;
  const std::string where = "settings file " + Quoted(file.string()) + ": \"storeProducts\"";
  if (!list->is_array()) return where + " must be an array of {\"id\", \"price\", \"currency\"}";
  std::vector<plat::native::StoreProduct> products;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& entry = (*list)[i];
    const auto text = [&entry](const char* name) -> const nlohmann::json* {
      const auto it = entry.find(name);
      return it != entry.end() && it->is_string() ? &*it : nullptr;
    };
    const std::string at = where + " entry " + std::to_string(i + 1);
    if (!entry.is_object() || !text("id") || text("id")->get_ref<const std::string&>().empty() || !text("price"))
      return at + " needs a non-empty \"id\" text and a \"price\" text";
    if (entry.contains("currency") && !text("currency")) return at + ": \"currency\" must be a text";
    const std::string id = entry["id"].get<std::string>();
    for (const auto& product : products)
      if (product.definition.id == id) return at + ": the product " + Quoted(id) + " is listed twice";
    plat::native::StoreProduct product;
    product.definition = {id, id, plat::native::StoreProductType::Consumable};
    product.metadata = {entry["price"].get<std::string>(), entry.value("currency", std::string())};
    products.push_back(std::move(product));
  }
  const auto store = plat::native::StoreController::Instance();
  store->SetCatalog(std::move(products));
  // Each run's orders have transaction ids of their own: the server grants a transaction once.
  std::random_device random;
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "GPA.%08x%08x-", random(), random());
  store->set_transactionPrefix(prefix);
  return std::nullopt;
}

/// Reads the build settings and gives them to the framework; the error names the file.
std::optional<std::string> ApplyBuildSettings(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "settings file " + Quoted(file.string()) + " cannot be read";
  nlohmann::json settings;
  try {
    settings = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    return "settings file " + Quoted(file.string()) + " is not JSON: " + e.what();
  }
  auto field = [&](const char* name, std::size_t length, std::string& out) -> std::optional<std::string> {
    const auto it = settings.is_object() ? settings.find(name) : settings.end();
    if (it == settings.end() || !it->is_string() || it->get_ref<const std::string&>().size() != length)
      return "settings file " + Quoted(file.string()) + ": \"" + name + "\" must be a text of " +
             std::to_string(length) + " characters";
    out = it->get<std::string>();
    return std::nullopt;
  };
  std::string aesKey, configIv, dataApiIv, credentialIv;
  for (auto fault : {field("aesKey", 32, aesKey), field("configIv", 16, configIv), field("dataApiIv", 16, dataApiIv),
                     field("credentialIv", 16, credentialIv)}) {
    if (fault) return fault;
  }
  kiv::EncryptionUtil::SetEncryptKey(aesKey);
  kiv::KivConfig::SetConfigPassword(configIv);
  kiv::KivDataApi::SetDataApiPassword(dataApiIv);
  kiv::Kiv::SetDefaultEncPasswd(credentialIv);
  // The web views' basic-auth credentials: optional, both or neither; held encrypted.
  const auto user = settings.find("webViewUser");
  const auto password = settings.find("webViewPassword");
  if ((user == settings.end()) != (password == settings.end()) ||
      (user != settings.end() && (!user->is_string() || !password->is_string())))
    return "settings file " + Quoted(file.string()) + ": \"webViewUser\" and \"webViewPassword\" must be texts, both or neither";
  if (auto fault = ApplyStoreProducts(settings, file)) return fault;
  if (user != settings.end()) {
    std::string plainUser = user->get<std::string>();
    std::string plainPassword = password->get<std::string>();
    nerolu::EnvUtil::SetBasicAuthSettings(kiv::EncryptionUtil::EncryptAesBase64(plainUser, credentialIv),
                                          kiv::EncryptionUtil::EncryptAesBase64(plainPassword, credentialIv), credentialIv);
    for (std::string* plain : {&plainUser, &plainPassword}) {
      volatile char* bytes = plain->data();
      for (std::size_t i = 0; i < plain->size(); ++i) bytes[i] = 0;
    }
  }
  return std::nullopt;
}

/// Whether the resident page changer is in the middle of a change (its page then has not
/// started yet).
bool IsPageChanging() {
  for (const auto& weak : kiv::KivBootController::RootLifeTimeList()) {
    const auto object = weak.lock();
    if (!object || !object->IsAlive()) continue;
    if (const auto changer = object->GetComponentInChildren<kiv::PageChanger>(true)) return changer->IsPageChanging();
  }
  return false;
}

/// The advisory lock that keeps a second client off a data folder in use: an exclusive
/// flock on the folder's lock file, held (its descriptor open) until the process ends.
/// The error names the folder.
std::optional<std::string> LockDataFolder(const std::filesystem::path& folder) {
  const auto file = folder / kLockFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return "data folder " + Quoted(folder.string()) + ": its lock file cannot be opened: " + std::strerror(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
      return "data folder " + Quoted(folder.string()) +
             " is in use by another client (it holds " + Quoted(file.string()) + "); give another --data-dir PATH";
    return "data folder " + Quoted(folder.string()) + " cannot be locked: " + std::strerror(error);
  }
  return std::nullopt;  // the descriptor stays open: the lock ends with the process
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

/// The CPU time the process used (user and system), with the wall time since `start`.
void LogCpuTime(std::chrono::steady_clock::time_point start) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double user = Seconds(usage.ru_utime);
  const double system = Seconds(usage.ru_stime);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  char line[200];
  std::snprintf(line, sizeof line, "cpu time %.3f s (user %.3f s, system %.3f s) in %.3f s of wall time", user + system,
                user, system, wall);
  plat::Debug::Log(line);
}

/// The process's resident size in KiB (VmRSS of /proc/self/status); -1 when unreadable.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

void LogResidentSize() {
  plat::Debug::Log("rss " + std::to_string(ResidentKiB()) + " kB at frame " + std::to_string(plat::Time::frameCount()));
}

/// The allocator's figures, to tell memory in use from memory the allocator holds after
/// it was freed: live is what the program has allocated (chunks in use and mapped
/// blocks), held what the allocator has from the system (every arena's memory and the
/// mapped blocks), free the arenas' free chunks, top the part of those the top chunks
/// hold; arenas counts the allocator's arenas (the main one and one per thread that
/// met a locked one). glibc only; nothing under the sanitizers, whose allocator stands in.
void LogHeapFigures() {
#if defined(NEROLU_GLIBC_HEAP_FIGURES)
  const struct mallinfo2 info = mallinfo2();
  int arenas = 0;
  char* text = nullptr;
  std::size_t size = 0;
  if (FILE* out = open_memstream(&text, &size)) {
    malloc_info(0, out);
    std::fclose(out);
    for (const char* at = text; at && (at = std::strstr(at, "<heap nr=")); at += 9) ++arenas;
    std::free(text);
  }
  const auto kib = [](std::size_t bytes) { return std::to_string(bytes / 1024); };
  plat::Debug::Log("heap live " + kib(info.uordblks + info.hblkhd) + " kB, held " + kib(info.arena + info.hblkhd) +
                   " kB, free " + kib(info.fordblks) + " kB, top " + kib(info.keepcost) + " kB, arenas " +
                   std::to_string(arenas) + " at frame " + std::to_string(plat::Time::frameCount()));
#endif
}

/// Holds the allocator's large blocks to the system's own pages: a block from 128 KiB up
/// (the replies' record arenas, 128 to 512 KiB, hundreds of them in a round of the pages)
/// is mapped on its own and given back whole when freed. By default glibc raises that
/// threshold to the size of each mapped block freed, after which such blocks come from
/// the heap, whose extent then follows the highest peak of a long run and stays, held
/// but free, between the blocks that outlive it.
void HoldLargeBlocksMapped() {
#if defined(NEROLU_GLIBC_HEAP_FIGURES)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "nerolu-client: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = ParseArguments(argc, argv);
  } catch (const ArgumentError& e) {
    std::fprintf(stderr, "nerolu-client: %s\n%s", e.message.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }

  const std::string dataDir = options.dataDir.value_or(DefaultDataPath());
  if (dataDir.empty()) return Fail("no data folder: neither XDG_DATA_HOME nor HOME is set; give --data-dir PATH");
  if (auto fault = PrepareDataFolder(dataDir)) return Fail(*fault);
  if (auto fault = LockDataFolder(dataDir)) return Fail(*fault);

  HoldLargeBlocksMapped();
  const auto startedAt = std::chrono::steady_clock::now();
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  plat::EngineSettings engineSettings;
  engineSettings.persistentDataPath = dataDir;
  plat::Engine engine(engineSettings);
  plat::Application::AddLogMessageListener([](const plat::LogMessage& m) {
    std::printf("[%s] %s\n", TypeName(m.type), m.condition.c_str());
    if (!m.stackTrace.empty()) std::printf("%s\n", m.stackTrace.c_str());
    std::fflush(stdout);
  });
  auto frameRate = [] {
    const int fps = plat::Application::targetFrameRate();
    return fps > 0 ? fps : 30;
  };
  plat::Debug::Log("frame rate " + std::to_string(frameRate()) + " fps");

  const std::filesystem::path settingsFile =
      options.settingsFile ? std::filesystem::path(*options.settingsFile) : std::filesystem::path(dataDir) / kSettingsFileName;
  if (auto fault = ApplyBuildSettings(settingsFile)) return Fail(*fault);
  if (std::error_code ec; options.configFile && !std::filesystem::is_regular_file(*options.configFile, ec))
    return Fail("config file " + Quoted(*options.configFile) + " cannot be read");
  plat::native::SecureStorage::SetDefaultKeyFile(std::filesystem::path(settingsFile).replace_extension(".storage-key"));
  if (options.trustCertificates) plat::WebRequest::SetTestTrustedCertificates(*options.trustCertificates);

  plat::Debug::Log("client started; data in " + plat::Application::persistentDataPath() + "; assets in " +
                   options.assetRoot);
  plat::Debug::Log(options.serverUrl.empty() ? std::string("no game server given")
                                             : "game server at " + options.serverUrl);

  int exitCode = 0;
  {
    plat::Application::set_streamingAssetsPath(options.assetRoot + "/StreamingAssets");
    if (options.configFile) plat::LocalAssetFiles::Place(kConfigAddress, *options.configFile);
    plat::AssetStore store(plat::AssetStoreSettings{options.assetRoot, {}, std::make_shared<plat::HttpContentSource>()});
    plat::LocalizationSystem localization(store);
    kiv::FrameworkComponentRegistry::RegisterAll();
    nerolu::ProjectComponentRegistry::RegisterAll();
    nerolu::GameUIComponentRegistry::RegisterAll();
    nerolu::InGameComponentRegistry::RegisterAll();
    nerolu::HomeComponentRegistry::RegisterAll();
    nerolu::PagesComponentRegistry::RegisterAll();
    nerolu::UIChatOverlayPage::Install();  // the chat page the home overlay embeds
    nerolu::FishingDeckRegistrations::Install();  // first: the deck's view model takes its place
    nerolu::FrameRegistrations::InstallRootRegistrations();
    nerolu::UIUtilRegistrations::InstallRootRegistrations();
    nerolu::WalletPartsRegistrations::InstallRootRegistrations();
    nerolu::WalletSendPageRegistrations::InstallRootRegistrations();
    nerolu::SwapSubPageRegistrations::InstallRootRegistrations();
    nerolu::IapPurchaseRegistrations::InstallGamePlayRegistrations();

    // Loads the framework scene, then watches every boot: logs its end (and the frame
    // rate it set), or stops the client when the scene, the start or a reboot failed.
    auto load = kiv::SceneChanger::ChangeSceneAsync(options.scene);
    bool reachedPage = false;
    bool loadChecked = false;
    std::optional<std::string> failure;
    std::shared_ptr<kiv::KivBootController> watched;
    std::optional<nerolu::client::InputScriptRunner> script;
    if (options.hasScript) script.emplace(engine, std::move(options.script));
    bool scriptDone = false;
    std::optional<kiv::KivStartup> startup;
    bool reportedEnd = false;
    // The resident size, for runs that watch the client's memory over time (the soak).
    std::optional<std::chrono::steady_clock::time_point> nextRssLog;
    std::string startedPage;  // the page last logged as started
    engine.loop().AddAction(plat::PlayerLoopTiming::PostLateUpdate, [&]() -> bool {
      if (options.logRssSeconds && (!nextRssLog || std::chrono::steady_clock::now() >= *nextRssLog)) {
        LogResidentSize();
        nextRssLog = std::chrono::steady_clock::now() + std::chrono::seconds(*options.logRssSeconds);
      }
      if (!loadChecked && load.IsCompleted()) {
        loadChecked = true;
        try {
          load.Result();
        } catch (const std::exception& e) {
          failure = "the scene " + options.scene + " did not load: " + e.what();
        }
      }
      if (!failure && kiv::KivStartup::IsBootFailed()) failure = *kiv::KivStartup::BootFailure();
      if (failure) {
        plat::Application::Quit();
        return false;
      }
      if (auto current = kiv::KivBootController::Instance(); current && current != watched) {
        watched = current;
        startup.reset();
        startup.emplace(current);
        reportedEnd = false;
      }
      if (!reportedEnd && kiv::KivStartup::IsBootEnd()) {
        reportedEnd = true;
        plat::Debug::Log("boot end at frame " + std::to_string(plat::Time::frameCount()) + "; frame rate " +
                         std::to_string(frameRate()) + " fps");
      }
      // Each page the player comes to, once its change has ended.
      if (const std::string page = kiv::KivPage::CurrentPageName();
          !page.empty() && page != startedPage && !IsPageChanging()) {
        startedPage = page;
        if (options.logRssSeconds) LogHeapFigures();
        plat::Debug::Log("page " + page + " started at frame " + std::to_string(plat::Time::frameCount()));
      }
      // A page reached while a reboot is under way (no current boot controller: a failure
      // asked for it while the change ran) does not count: the reboot comes first.
      if (options.untilPage && !reachedPage && kiv::KivPage::CurrentPageName() == *options.untilPage &&
          !IsPageChanging() && kiv::KivBootController::Instance()) {
        reachedPage = true;
        plat::Debug::Log("page " + *options.untilPage + " reached at frame " + std::to_string(plat::Time::frameCount()));
        // The page ends the run, whatever the script still had to play.
        if (script && !script->Done())
          plat::Debug::Log("input script " + options.scriptFile + " left at its line " +
                           std::to_string(script->CurrentLine()) + ", before its end: the page " + *options.untilPage +
                           " ends the run");
        plat::Application::Quit();
        return false;
      }
      if (script && !script->Step()) {
        if (script->Failure()) {
          failure = *script->Failure();
        } else {
          scriptDone = true;
          plat::Debug::Log("input script done at frame " + std::to_string(plat::Time::frameCount()));
        }
        plat::Application::Quit();
        return false;
      }
      return true;
    });

    engine.RunRealTime(g_stop, options.frames.value_or(-1));
    if (!failure && options.untilPage && !reachedPage && !g_stop && !scriptDone)
      failure = "the page " + *options.untilPage + " was not reached";
    if (!failure && script && !scriptDone && !reachedPage && !g_stop) failure = "the input script did not reach its end";
    if (failure) {
      plat::Debug::LogError("client stopped: " + *failure);
      exitCode = 1;
    }
    plat::Debug::Log("client stopped after " + std::to_string(plat::Time::frameCount()) + " frames");
    LogCpuTime(startedAt);
    if (options.logRssSeconds) LogResidentSize();
    startup.reset();
    watched.reset();
    // The resident framework goes while the asset store still exists.
    // A copy: destroying one may clear the list (the boot controller's disposal does).
    const auto resident = kiv::KivBootController::RootLifeTimeList();
    for (const auto& weak : resident) {
      if (auto object = weak.lock(); object && object->IsAlive()) plat::Object::DestroyImmediate(object.get());
    }
    kiv::KivBootController::RootLifeTimeList().clear();
  }
  return exitCode;
}
