// The wallet facade's balance read against the local chain (ganache with the game's
// token): a warm cache (answered from memory), a cold one (the cache row cleared, so the
// stored phrase is read and derived and balanceOf goes through the paced RPC client), and
// the bare chain read of the same balance with a private key, in the same run. Then the
// history poller's pass over 1,000 pending entries (no receipt yet, so nothing is stored:
// the pass it makes every interval while the wallet page is open) against a plain loop
// of the same status reads over the same records.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/rpc/KivRpcClient.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/history/WalletTransactionHistoryInfoService.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/SecureStorage.h"
#include "platform/time/UtcClock.h"

// A child process serves a local chain, and one shared world, built on first use, connects the
// engine, chain controller, wallet repository, controller, cache and facade to it. The balance
// benchmarks read one token through the facade with and without the cache and then through the
// chain controller alone; the history benchmarks compare the service's pass over pending entries
// with a loop of single status reads. Tasks make progress while Run drives the engine. The wallet
// calls are static, so a benchmark must call TheWorld() before using them.
extern char** environ;

namespace {

using namespace nerolu;

constexpr const char* kPhrase = "test test test test test test test test test test test junk";

// The local chain of the tests (node chain-peer.mjs), up until the program ends.
class LocalChain {
 public:
  // Starts the peer with its standard input and output on two pipes and blocks until it has
  // printed its first line, a JSON object that holds the chain's URL and contract addresses.
  LocalChain() {
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The child drops the parent's ends of both pipes. If it kept the write end of its own input,
    // it could not see end of file there when the parent closes its copy.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::vector<std::string> args = {KIV_NODE_PROGRAM, KIV_CHAIN_PEER_SCRIPT, KIV_CHAIN_CONTRACTS};
    // posix_spawn takes a null-terminated array of writable char pointers. They point into args,
    // which must stay unchanged and alive until the call returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, KIV_NODE_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // Kept open for the child's whole life; closing it in the destructor ends the child's standard
    // input.
    in_ = toChild[1];
    if (rc != 0) throw std::runtime_error("the local chain could not be started");
    // Reads one byte at a time up to the newline. The parent has already closed its copy of the
    // write end, so a child that exits early produces end of file instead of a read that blocks,
    // and parsing the empty or partial line then throws.
    std::string line;
    char c = 0;
    while (::read(fromChild[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    ::close(fromChild[0]);
    info = nlohmann::json::parse(line);
  }
  // Closes the child's input, asks it to terminate, then waits for it so that no zombie process is
  // left behind.
  ~LocalChain() {
    ::close(in_);
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  nlohmann::json info;

 private:
  pid_t pid_ = 0;
  int in_ = -1;
};

plat::EngineSettings Stepped() {
  plat::EngineSettings settings;
  settings.stepDelta = 0.005f;
  return settings;
}

constexpr const char* kKey = "ac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80";

std::shared_ptr<const kiv::EvmChainSettings> PacedChain(std::string url) {
  auto chain = std::make_shared<kiv::EvmChainSettings>();
  chain->chainName = "local";
  chain->chainId = "1337";
  chain->chainRpcEndPointUrl = std::move(url);
  chain->safetyMargin = 120;
  chain->nativeTokenDecimals = 18;
  chain->currencySymbol = "ETH";
  // Two requests pass freely, then one waits at least a frame-timed 10 ms.
  chain->continuousRequesterCountMax = 2;
  chain->chainRequestIntervalMilliSeconds = 10;
  return chain;
}

struct World {
  // Declared first, so it is destroyed last: members go in reverse order, and the chain process
  // outlives the engine and the controllers that send requests to it.
  LocalChain chain;
  plat::Engine engine{Stepped()};
  plat::ManualUtcClock clock{plat::ManualUtcClock::DefaultStart()};
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("bench_wallet_" + std::to_string(::getpid()));
  std::shared_ptr<plat::GameObject> object = plat::GameObject::Create("Wallet");
  std::shared_ptr<kiv::EvmChainController> chainController;
  std::shared_ptr<LocalUserWalletController> controller;
  std::shared_ptr<LocalUserWalletCacheController> cache;
  std::shared_ptr<LocalUserWalletRepository> repository;
  std::unique_ptr<LocalUserWalletUtil> facade;

  // The order matters: the chain controller is initialised and has a current chain before the
  // repository is built on it, and the phrase is stored before a balance read needs it.
  World() {
    chainController = object->AddComponent<kiv::EvmChainController>();
    auto settings = std::make_shared<kiv::EvmChainControllerSettings>();
    settings->chainSettingsList.push_back(PacedChain(chain.info.at("url")));
    chainController->chainControllerSettings = settings;
    auto start = chainController->InitializeServiceAsync({});
    engine.RunUntilComplete(start);
    chainController->SelectCurrentChain("local");
    // The save-file utility works through a static repository, so this must be set before the
    // phrase is saved.
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(
        std::make_shared<plat::native::SecureStorage>(folder / "secure.bin")));
    (void)LocalUserWalletSaveFileUtil::SaveLocalWalletData({kPhrase});
    repository = std::make_shared<LocalUserWalletRepository>(chainController, nullptr);
    repository->InitCommon(std::make_shared<const WalletSettings>(WalletSettings::FromJson(
        R"({"supportTokenList": [{"tokenName": "GT", "tokenType": "GT", "contractKind": "GT"}]})")));
    // The settings JSON gives no contract address, because it is known only once the child has
    // reported it. The lookup throws if GT is missing from that JSON.
    repository->GetSupportTokenDataMap().at(ETokenType::GT)->ContractAddress = chain.info.at("game").at("token");
    controller = object->AddComponent<LocalUserWalletController>();
    cache = object->AddComponent<LocalUserWalletCacheController>();
    controller->Inject(repository, nullptr);
    cache->SetChainReads(controller);
    cache->SetCacheSettings({3600.0f});
    facade = std::make_unique<LocalUserWalletUtil>(controller, cache);
  }
  ~World() {
    // The facade goes before the object whose components it was given. The static repository and
    // interval hook are then cleared, since they would otherwise outlive this world, and the
    // folder with the storage file is removed last.
    facade.reset();
    plat::Object::DestroyImmediate(object.get());
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    kiv::KivRpcClient::WaitIntervalFunc = nullptr;
    std::filesystem::remove_all(folder);
  }
  template <class T>
  decltype(auto) Run(plat::Task<T>&& task) {
    // The parameter has a name here, so it passes as an lvalue, which lets callers hand over a
    // temporary task without a variable of their own.
    return engine.RunUntilComplete(task, 100000, std::chrono::seconds(60));
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void Check(benchmark::State& state, const WalletBalance& read) {
  // An error that is present but empty counts as success.
  if (read.error && !read.error->empty()) state.SkipWithError(read.error->c_str());
}

void BM_FacadeBalanceWarmCache(benchmark::State& state) {
  auto& w = TheWorld();
  // This untimed read bypasses the cache and leaves its result there, so the timed reads below are
  // answered from memory.
  Check(state, w.Run(LocalUserWalletUtil::GetTokenAsync(ETokenType::GT, LocalUserWalletCacheKind::UnUseCache, {})));
  for (auto _ : state) {
    const auto read = w.Run(LocalUserWalletUtil::GetTokenAsync(ETokenType::GT, LocalUserWalletCacheKind::UseCache, {}));
    benchmark::DoNotOptimize(read.amount);
  }
}
BENCHMARK(BM_FacadeBalanceWarmCache)->Unit(benchmark::kMicrosecond);

void BM_FacadeBalanceColdCache(benchmark::State& state) {
  auto& w = TheWorld();
  for (auto _ : state) {
    const auto read = w.Run(LocalUserWalletUtil::GetTokenAsync(ETokenType::GT, LocalUserWalletCacheKind::UnUseCache, {}));
    Check(state, read);
  }
}
// Real time is measured because the thread mostly waits for another process, which CPU time would
// not show.
BENCHMARK(BM_FacadeBalanceColdCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareChainBalanceRead(benchmark::State& state) {
  auto& w = TheWorld();
  const std::string token = w.chain.info.at("game").at("token");
  for (auto _ : state) {
    const auto reply = w.Run(w.chainController->GetTokenUsePkAsync(token, "", kKey));
    if (reply.ErrorMessage) state.SkipWithError(reply.ErrorMessage->c_str());
  }
}
BENCHMARK(BM_BareChainBalanceRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- the history poller's pass ---------------------------------------------------------------

constexpr int kHistoryEntries = 1000;

// 1,000 pending entries whose transactions the chain does not know (no receipt: Pending).
kiv::KivDataModel& PendingHistory() {
  static kiv::KivDataModel models{std::make_shared<kiv::DataModelContainer>()};
  // Function-local statics are initialised in order, so the models object exists before the static
  // Set runs. The lambda runs once, so the second benchmark to call this reuses the same 1,000
  // entries and does not add more.
  static const bool filled = [] {
    auto history = std::make_shared<WalletTransactionHistoryData>();
    for (int i = 0; i < kHistoryEntries; ++i) {
      LocalUserWalletTransactionData entry;
      // Room for "0x", 64 hex digits and the terminating null: 2 + 64 + 1 = 67. Hashes run from 1
      // to 1000 in hex, so they are distinct and none is zero.
      char hash[67];
      std::snprintf(hash, sizeof hash, "0x%064x", i + 1);
      entry.transactionHash = hash;
      entry.sendWalletDirection = saved::EWalletTransferHistoryDirection::WalletToWallet;
      history->TransactionDataList.push_back(entry);
    }
    kiv::KivDataModel::Set(history);
    return true;
  }();
  (void)filled;
  return models;
}

void BM_HistoryPollerPass1000(benchmark::State& state) {
  auto& w = TheWorld();
  (void)PendingHistory();
  auto service = std::make_shared<WalletTransactionHistoryInfoService>();
  service->Inject(w.repository, w.controller);
  for (auto _ : state) {
    const bool changed = w.Run(service->UpdatePendingTransactionsAsync({}));
    // A changed status would mean fewer pending entries in the next pass, and the passes would no
    // longer measure the same work.
    if (changed) state.SkipWithError("a status changed");
  }
  state.SetItemsProcessed(state.iterations() * kHistoryEntries);
}
// The iteration count is fixed because one pass already covers 1,000 entries; three passes report
// 3,000 items.
BENCHMARK(BM_HistoryPollerPass1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PlainStatusLoop1000(benchmark::State& state) {
  auto& w = TheWorld();
  (void)PendingHistory();
  for (auto _ : state) {
    for (const auto& entry : kiv::KivDataModel::Get<WalletTransactionHistoryData>()->TransactionDataList) {
      // The stored record and the chain's reply use separate enums, saved:: here and kiv:: in the
      // check below, though both have a Pending value.
      if (entry.walletTransactionStatus != saved::WalletTransactionStatus::Pending) continue;
      const auto reply = w.Run(w.chainController->GetTransactionStatusUseSpAsync(entry.transactionHash, kPhrase));
      if (reply.Status != kiv::WalletTransactionStatus::Pending) state.SkipWithError("a status changed");
    }
  }
  state.SetItemsProcessed(state.iterations() * kHistoryEntries);
}
BENCHMARK(BM_PlainStatusLoop1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
