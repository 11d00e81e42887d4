// The wallet tab's load through its view model at 0, 20 and 200 NFTs, every request behind
// 50 ms of latency (a loopback relay in front of the local chain and the NFT metadata),
// against the same chain and metadata reads made one after the other straight through the
// chain client, in the same run; the requests each makes are counted. A reload within the
// cache window makes only the bridge row's read of the other chain. Then the wallet check a
// tap on the wallet tab makes (is a wallet stored) against an empty frame.
//
// The load leaves out the game server's rate read and the device's history file: the
// comparison is with the chain's reads.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/settings/EvmChainSettings.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/http/HttpRequestSender.h"
#include "framework/data/http/KivHttp.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/native/SecureStorage.h"

// A child process serves the chain, and a relay in front of it delays and counts the requests, so
// a load can be judged by both time and number of requests. One shared world, built on first use,
// points the chain controllers and the metadata URL at the relay and deploys three NFT contracts
// holding 0, 20 and 200 tokens. The load benchmarks pick a contract, run the view model or the
// plain sequence of reads, and take the difference in the relay's counter. The last two step the
// same engine with and without the wallet check.
extern char** environ;

namespace {

using namespace nerolu;

constexpr const char* kTabPhrase = "test test test test test test test test test test test junk";
constexpr auto kTabLatency = std::chrono::milliseconds(50);

// The local chain of the tests (node chain-peer.mjs), up until the program ends.
class TabBenchChain {
 public:
  // Starts the peer with its standard input and output on two pipes and blocks until its first
  // line arrives, a JSON object with the URL, accounts and contract data that the world reads from
  // info.
  TabBenchChain() {
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The child closes the parent's pipe ends. A write end of its own input left open in the child
    // would keep it from seeing end of file there.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::vector<std::string> args = {KIV_NODE_PROGRAM, KIV_CHAIN_PEER_SCRIPT, KIV_CHAIN_CONTRACTS};
    // The pointers refer to strings owned by args, which must not change before posix_spawn
    // returns. The array must end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, KIV_NODE_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = toChild[1];
    if (rc != 0) throw std::runtime_error("the local chain could not be started");
    // The parent's copy of the write end is already closed, so an early exit of the child ends
    // this loop with end of file, and the parse then throws on the empty or partial line.
    std::string line;
    char c = 0;
    while (::read(fromChild[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    ::close(fromChild[0]);
    info = nlohmann::json::parse(line);
  }
  // Ends the child's input, sends SIGTERM and waits, so the process is reaped before the program
  // goes on.
  ~TabBenchChain() {
    ::close(in_);
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  // The object owns a process and a pipe end; a copy would close and kill them a second time.
  TabBenchChain(const TabBenchChain&) = delete;
  TabBenchChain& operator=(const TabBenchChain&) = delete;
  nlohmann::json info;

 private:
  pid_t pid_ = 0;
  int in_ = -1;
};

// A loopback relay that answers every request after the latency: JSON-RPC posts go on to
// the chain, metadata reads are answered here. It counts what it relays.
class LatencyRelay {
 public:
  // The server is ready when this returns: the port is bound before the thread starts, so Url() is
  // already valid, and the constructor waits until the server reports that it is running.
  explicit LatencyRelay(const std::string& chainUrl) : chain_(chainUrl) {
    chain_.set_keep_alive(true);
    server_.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      // The wait comes before the lock, so requests arriving together share it: ten parallel ones
      // sleep about 50 ms side by side and then pass to the chain one at a time. Sleeping under
      // the lock would take about 500 ms and hide the gain from parallel loading.
      std::this_thread::sleep_for(kTabLatency);
      // Counted before forwarding, so a request the chain does not answer is included too.
      ++requests;
      // Handlers run on several server threads but share one client connection to the chain, so
      // they take turns.
      std::lock_guard<std::mutex> lock(chainLock_);
      const auto reply = chain_.Post("/", request.body, "application/json");
      // No reply from the chain becomes a 502, so the caller sees a failed request and not an
      // empty success.
      if (!reply) {
        response.status = 502;
        return;
      }
      response.set_content(reply->body, "application/json");
    });
    // Metadata is made up from the id in the path, without asking the chain. The path has to agree
    // with the "/file/" base URL set in TabWorld and with the URL that the plain reads build.
    server_.Get(R"(/file/chains/1337/tackles/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
      std::this_thread::sleep_for(kTabLatency);
      ++requests;
      const std::string id = request.matches[1];
      const nlohmann::json body{{"image", "https://pictures.example/" + id},
                                {"$app", {{"id", id}, {"rarity", "RARE"}, {"level", "3"}, {"durability_hearts", "4"}}}};
      response.set_content(body.dump(), "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop() makes the listening call return, which lets the thread finish. Joining here, before
  // members are destroyed, matters because the handlers use the client, the lock and the counter.
  ~LatencyRelay() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LatencyRelay(const LatencyRelay&) = delete;
  LatencyRelay& operator=(const LatencyRelay&) = delete;
  [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::atomic<int> requests{0};

 private:
  httplib::Client chain_;
  std::mutex chainLock_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// The tab's view model without the game server's rate read and the history file's read.
class ChainOnlyWalletTabViewModel final : public UIWalletV2WalletTopViewModel {
 public:
  plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnLoadWalletTransactionDataAsync(plat::CancellationToken) override { co_return; }
};

std::shared_ptr<const kiv::EvmChainSettings> TabBenchChainEntry(std::string url, std::string chainId) {
  auto chain = std::make_shared<kiv::EvmChainSettings>();
  // Must come before the move on the next line, which may leave chainId empty. "1337" becomes
  // "local", the name selected later as the current chain, and "31337" becomes "other".
  chain->chainName = chainId == "1337" ? "local" : "other";
  chain->chainId = std::move(chainId);
  chain->chainRpcEndPointUrl = std::move(url);
  chain->safetyMargin = 120;
  chain->nativeTokenDecimals = 18;
  chain->currencySymbol = "ETH";
  // No interval and a very high request limit keep the client's pacing out of the results, so the
  // delay between requests comes from the relay.
  chain->chainRequestIntervalMilliSeconds = 0;
  chain->continuousRequesterCountMax = 1000000;
  return chain;
}

plat::EngineSettings TabBenchStepped() {
  plat::EngineSettings settings;
  settings.stepDelta = 0.005f;
  return settings;
}

struct TabWorld {
  // The relay's initialiser reads the chain's URL, so the chain must be declared first.
  // Destruction runs in reverse, so the relay stops before the chain process does.
  TabBenchChain chain;
  LatencyRelay relay{chain.info.at("url").get<std::string>()};
  plat::Engine engine{TabBenchStepped()};
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("bench_wallet_tab_" + std::to_string(::getpid()));
  // The client's string tables (the tab's texts).
  plat::AssetStore assets{plat::AssetStoreSettings{NEROLU_PROJECT_ASSETS, folder / "asset-cache", nullptr}};
  plat::LocalizationSystem localization{assets};
  std::shared_ptr<plat::GameObject> object = plat::GameObject::Create("WalletTab");
  std::shared_ptr<kiv::EvmChainController> evm;
  std::shared_ptr<EvmProjectChainController> projectChain;
  std::shared_ptr<LocalUserWalletRepository> repository;
  std::shared_ptr<LocalUserWalletController> controller;
  std::shared_ptr<LocalUserWalletCacheController> cache;
  std::unique_ptr<LocalUserWalletUtil> facade;
  std::unique_ptr<kiv::KivConfig> config;
  std::unique_ptr<kiv::KivHttp> http;
  std::shared_ptr<ChainOnlyWalletTabViewModel> model;
  /// The NFT contract holding each count's tokens (0, 20, 200), all of the test account.
  std::map<int, std::string> nftContracts;
  std::string nftAbi;

  template <class T>
  decltype(auto) Run(plat::Task<T>&& task) {
    // The bounds are generous because the sequential benchmark is slow: 200 metadata reads at 50
    // ms take at least 10 seconds in one iteration, though each read there is a separate task.
    return engine.RunUntilComplete(task, 10000000, std::chrono::seconds(600));
  }

  TabWorld() {
    std::filesystem::create_directories(folder);
    auto configProvider = std::make_shared<kiv::ConfigProvider>();
    // Gives the bridge row its chain id. The native token's bridgeChainKey below is "BridgeChain",
    // whose hashed name maps here to 31337, the id of the second chain entry.
    const nlohmann::json all = nlohmann::json::array({{{"name", kiv::Kiv::H("BridgeChain")}, {"value", "31337"}}});
    configProvider->ParseFile(nlohmann::json{{"all", all}}.dump());
    config = std::make_unique<kiv::KivConfig>(configProvider);
    http = std::make_unique<kiv::KivHttp>(std::make_shared<kiv::HttpRequestSender>());
    // With "/file/" as the base, a path such as chains/1337/tackles/7 lands on the relay's
    // metadata route. The lambda captures this, so the destructor has to clear the hook.
    WalletAppHooks::GetGameServerUrl = [this] { return relay.Url() + "/file/"; };

    auto settings = std::make_shared<kiv::EvmChainControllerSettings>();
    // Both entries lead to the same relay and so to the same chain process. Reads of the "other"
    // chain are therefore delayed and counted like the rest.
    settings->chainSettingsList.push_back(TabBenchChainEntry(relay.Url(), "1337"));
    settings->chainSettingsList.push_back(TabBenchChainEntry(relay.Url(), "31337"));
    evm = object->AddComponent<kiv::EvmChainController>();
    evm->chainControllerSettings = settings;
    Run(evm->InitializeServiceAsync({}));
    evm->SelectCurrentChain("local");
    // A second controller with the same settings serves the project's own reads, such as the NFT
    // list. It needs its own initialisation and its own current chain.
    projectChain = object->AddComponent<EvmProjectChainController>();
    projectChain->chainControllerSettings = settings;
    Run(projectChain->InitializeServiceAsync({}));
    projectChain->SelectCurrentChain("local");

    // The save utility uses a static repository, so it is installed before the phrase is saved,
    // and the phrase is in place before the first load.
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(
        std::make_shared<plat::native::SecureStorage>(folder / "secure.bin")));
    (void)LocalUserWalletSaveFileUtil::SaveLocalWalletData({kTabPhrase});
    repository = std::make_shared<LocalUserWalletRepository>(evm, projectChain);
    repository->InitCommon(std::make_shared<const WalletSettings>(WalletSettings::FromJson(R"({
      "supportTokenList": [
        {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
        {"tokenName": "Game Token", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
        {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4, "isNative": true,
         "bridgeChainKey": "BridgeChain"}],
      "supportNftList": [{"tokenName": "Tackle", "tokenType": "TACKLE", "contractKind": "TACKLE"}]})")));
    // Contract addresses are known only after the chain has started, so they are filled in after
    // the JSON is read. The native token needs none.
    repository->GetSupportTokenDataMap().at(ETokenType::UT)->ContractAddress = chain.info.at("token");
    repository->GetSupportTokenDataMap().at(ETokenType::GT)->ContractAddress = chain.info.at("game").at("token");
    nftAbi = chain.info.at("game").at("nftAbi");
    DeployNftContracts();
    controller = object->AddComponent<LocalUserWalletController>();
    cache = object->AddComponent<LocalUserWalletCacheController>();
    controller->Inject(repository, nullptr);
    cache->SetChainReads(controller);
    cache->SetCacheSettings({3600.0f});
    facade = std::make_unique<LocalUserWalletUtil>(controller, cache);
    model = std::make_shared<ChainOnlyWalletTabViewModel>();
    model->LocalUserWalletController = controller;
  }
  ~TabWorld() {
    // The facade goes first, then the old cache objects, while the controller they read through
    // still exists; that controller is destroyed with the main object. The static repository and
    // URL hook are cleared next, and the folder is removed once the storage has been released.
    facade.reset();
    for (const auto& old : caches) plat::Object::DestroyImmediate(old.get());
    plat::Object::DestroyImmediate(object.get());
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    WalletAppHooks::GetGameServerUrl = nullptr;
    http.reset();
    config.reset();
    std::filesystem::remove_all(folder);
  }
  TabWorld(const TabWorld&) = delete;
  TabWorld& operator=(const TabWorld&) = delete;


  // One NFT contract per count, deployed from the test account straight on the chain.
  void DeployNftContracts() {
    std::ifstream file(KIV_CHAIN_CONTRACTS);
    const nlohmann::json contracts = nlohmann::json::parse(file);
    const std::string bytecode = contracts.at("GameNft").at("bytecode");
    const std::string from = chain.info.at("accounts").at(0);
    // Talks to the chain directly and not through the relay, so deployment has no added latency
    // and does not touch the request counter.
    httplib::Client direct(chain.info.at("url").get<std::string>());
    // Sends one JSON-RPC call and returns its result. Both a missing reply and an error in the
    // answer throw, so setup stops at the failing call. The fixed id is enough because calls are
    // made one at a time.
    const auto rpc = [&](const std::string& method, nlohmann::json params) {
      const nlohmann::json request{{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", std::move(params)}};
      const auto reply = direct.Post("/", request.dump(), "application/json");
      if (!reply) throw std::runtime_error("the chain did not answer " + method);
      const auto answer = nlohmann::json::parse(reply->body);
      if (answer.contains("error")) throw std::runtime_error(method + ": " + answer.at("error").dump());
      return answer.at("result");
    };
    for (const int count : {0, 20, 200}) {
      // Two constructor arguments of 64 hex digits each plus the terminating null: 2 * 64 + 1 =
      // 129. For a count of 20, the first word is 62 zeros followed by 14. The words are appended
      // to the bytecode, which is how constructor arguments reach a contract.
      char arguments[129];
      std::snprintf(arguments, sizeof arguments, "%064x%064x", count, 0xdead);
      const std::string hash = rpc("eth_sendTransaction", nlohmann::json::array({{{"from", from},
                                                                                  {"data", bytecode + arguments},
                                                                                  {"gas", "0x1c9c380"}}}));
      // Read straight after sending, so the chain has to mine the transaction at once. A null
      // receipt would make the lookup on the next line throw.
      const auto receipt = rpc("eth_getTransactionReceipt", nlohmann::json::array({hash}));
      nftContracts[count] = receipt.at("contractAddress").get<std::string>();
    }
  }
  /// A new, empty cache (balances, NFT lists and metadata alike) behind the facade.
  void FreshCache() {
    // The old facade is released before its replacement is built on the new cache. Earlier cache
    // objects stay alive in caches until the world is destroyed.
    facade.reset();
    caches.push_back(plat::GameObject::Create("WalletTabCache"));
    cache = caches.back()->AddComponent<LocalUserWalletCacheController>();
    cache->SetChainReads(controller);
    cache->SetCacheSettings({3600.0f});
    facade = std::make_unique<LocalUserWalletUtil>(controller, cache);
  }
  std::vector<std::shared_ptr<plat::GameObject>> caches;
  void UseNftContract(int count) {
    // Changes the repository's own entry through a reference, so later loads read the chosen
    // contract. A count other than 0, 20 or 200 throws, because no contract was deployed for it.
    auto& tackle = repository->GetSupportNftDataMap().at(ENonFungibleTokenType::TACKLE);
    tackle->ContractAddress = nftContracts.at(count);
    tackle->AbiJson = nftAbi;
  }
};

TabWorld& TheTabWorld() {
  static TabWorld world;
  return world;
}

void BM_WalletTabLoad(benchmark::State& state) {
  auto& w = TheTabWorld();
  w.UseNftContract(static_cast<int>(state.range(0)));
  int requests = 0;
  for (auto _ : state) {
    // Building the new cache is setup, so it is kept out of the measured time.
    state.PauseTiming();
    // Without a new cache, the second and third iterations would be answered mostly from memory
    // and would measure a reload.
    w.FreshCache();
    state.ResumeTiming();
    const int before = w.relay.requests;
    w.Run(w.model->LoadAsync({}));
    // Overwritten each time, so the counter reports the last iteration and not a sum over the
    // three.
    requests = w.relay.requests - before;
  }
  const auto& pullDowns = w.model->WalletSwitchingDisplayOfTokenAndNftViewModel->DisplayTransferNftPullDownDataList;
  // One NFT kind is configured, so the first pull-down holds the tackles. No pull-down at all
  // counts as zero entries, which is a valid result for the argument 0.
  const std::size_t shown = pullDowns.empty() ? 0 : pullDowns.front()->TransferNftViewModelListData.size();
  if (shown != static_cast<std::size_t>(state.range(0))) state.SkipWithError("the load did not show every NFT");
  state.counters["requests"] = requests;
}
BENCHMARK(BM_WalletTabLoad)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same reads, one after the other, straight through the chain client and HTTP.
void BM_SameChainReadsAlone(benchmark::State& state) {
  auto& w = TheTabWorld();
  const int count = static_cast<int>(state.range(0));
  const std::string utAddress = w.chain.info.at("token");
  const std::string gtAddress = w.chain.info.at("game").at("token");
  // Derived once before the loop, so that the reads taking a key do not include the derivation.
  const std::string key = w.repository->ConvertSecretRecoveryPhraseToPrivateKey(kTabPhrase).PrivateKey;
  int requests = 0;
  for (auto _ : state) {
    const int before = w.relay.requests;
    (void)w.Run(w.evm->GetTokenUsePkAsync(utAddress, "", key));
    (void)w.Run(w.evm->GetTokenUsePkAsync(gtAddress, "", key));
    (void)w.Run(w.evm->GetNativeTokenUsePkAsync(key));
    (void)w.Run(w.evm->GetNativeTokenUseSpWithChainIdAsync(kTabPhrase, "31337"));
    // The ids decide how many metadata reads follow, each waiting for the one before. With 20
    // tokens, that is 20 reads and at least one second of latency.
    const auto ids = w.Run(w.projectChain->GetNftListUsePkAsync(key, w.nftContracts.at(count), w.nftAbi));
    for (const std::uint32_t id : ids) {
      const auto body = w.Run(kiv::KivHttp::GetAsync(w.relay.Url() + "/file/chains/1337/tackles/" + std::to_string(id),
                                                     false, {}, false, std::nullopt, {}, {}, true));
      benchmark::DoNotOptimize(body);
    }
    requests = w.relay.requests - before;
  }
  state.counters["requests"] = requests;
}
BENCHMARK(BM_SameChainReadsAlone)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A reload within the cache window: only the bridge row's read of the other chain goes out.
void BM_WalletTabReloadInCacheWindow(benchmark::State& state) {
  auto& w = TheTabWorld();
  w.UseNftContract(20);
  w.FreshCache();
  // This untimed load fills the cache, which was just made new, so the result does not depend on
  // which benchmarks ran earlier.
  w.Run(w.model->LoadAsync({}));
  int requests = 0;
  for (auto _ : state) {
    const int before = w.relay.requests;
    w.Run(w.model->LoadAsync({}));
    requests = w.relay.requests - before;
  }
  state.counters["requests"] = requests;
}
BENCHMARK(BM_WalletTabReloadInCacheWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The wallet check of a tap on the wallet tab, against an empty frame.
void BM_EmptyFrame(benchmark::State& state) {
  auto& w = TheTabWorld();
  // Steps the same engine as the next benchmark, so the difference between the two is the cost of
  // the wallet check.
  for (auto _ : state) w.engine.StepFrame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTabTapWalletCheck(benchmark::State& state) {
  auto& w = TheTabWorld();
  for (auto _ : state) {
    w.engine.StepFrame();
    bool created = LocalUserWalletUtil::IsWalletCreated();
    // Keeps the compiler from discarding the result, which nothing else reads.
    benchmark::DoNotOptimize(created);
  }
}
BENCHMARK(BM_FrameWithTabTapWalletCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
