// The V3 tier search of a quote on a local chain holding the real Uniswap V3 contracts
// (the chain peer's swap deployment): the bought token's decimals, then getPool and, where
// a pool exists, quoteExactInputSingle for each of the four tiers, one request after
// another through the request pacing. Reported as wall time per search and requests per
// search; node bench/chain_swap_reference.mjs CONTRACTS_JSON times ethers making the same
// calls on the same kind of chain.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/rpc/KivRpcClient.h"
#include "framework/chain/rpc/KivWeb3.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

extern char** environ;

namespace {

// The chain peer's script with its swap deployment, run under node until the bench ends.
class SwapPeer {
 public:
  SwapPeer() {
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::vector<std::string> args = {KIV_NODE_PROGRAM, KIV_CHAIN_PEER_SCRIPT, KIV_CHAIN_CONTRACTS, "swaps"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, KIV_NODE_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = toChild[1];
    if (rc != 0) throw std::runtime_error("the chain peer could not be started");
    std::string line;
    char c = 0;
    pollfd fd{fromChild[0], POLLIN, 0};
    while (line.empty() || line.back() != '\n') {
      if (::poll(&fd, 1, 60000) <= 0 || ::read(fromChild[0], &c, 1) != 1) throw std::runtime_error("the chain peer ended");
      line += c;
    }
    ::close(fromChild[0]);
    info_ = nlohmann::json::parse(line);
  }
  ~SwapPeer() {
    ::close(in_);
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  SwapPeer(const SwapPeer&) = delete;
  SwapPeer& operator=(const SwapPeer&) = delete;

  [[nodiscard]] std::string Url() const { return info_.at("url"); }
  [[nodiscard]] std::string Swap(const std::string& name) const { return info_.at("swaps").at(name); }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  nlohmann::json info_;
};

struct SwapChain {
  SwapChain() : engine(Settings()), object(plat::GameObject::Create("Chain")) {
    controller = object->AddComponent<kiv::EvmChainController>();
    kiv::EvmChainSettings chain;
    chain.chainName = "local";
    chain.chainRpcEndPointUrl = peer.Url();
    chain.chainId = "1337";
    chain.safetyMargin = 120;
    chain.nativeTokenDecimals = 18;
    chain.chainRequestIntervalMilliSeconds = 0;
    chain.continuousRequesterCountMax = 1;  // every other request goes through the paced wait
    chain.uniSwapV3FactoryAddress = peer.Swap("v3Factory");
    chain.uniSwapV3QuoterAddress = peer.Swap("quoter");
    chain.wEthAddress = peer.Swap("weth");
    chain.defaultUniSwapV3Fee = 0.3f;
    auto settings = std::make_shared<kiv::EvmChainControllerSettings>();
    settings->chainSettingsList.push_back(std::make_shared<const kiv::EvmChainSettings>(std::move(chain)));
    controller->chainControllerSettings = settings;
    auto start = controller->InitializeServiceAsync({});
    engine.RunUntilComplete(start);
    controller->SelectCurrentChain("local");
    // Count the requests: each one passes the pacing hook once.
    auto paced = kiv::KivRpcClient::WaitIntervalFunc;
    kiv::KivRpcClient::WaitIntervalFunc = [this, paced](plat::CancellationToken token) {
      ++requests;
      return paced(token);
    };
  }
  static plat::EngineSettings Settings() {
    plat::EngineSettings settings;
    settings.stepDelta = 1.0f / 60.0f;
    return settings;
  }

  SwapPeer peer;
  plat::Engine engine;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<kiv::EvmChainController> controller;
  long requests = 0;
};

void BM_V3TierSearchOfAQuote(benchmark::State& state) {
  static SwapChain chain;
  auto web3 = chain.controller->CreateWeb3(nullptr);
  const long before = chain.requests;
  for (auto _ : state) {
    auto search = chain.controller->GetAutoUniSwapV3FeeAsync(kiv::EvmChainController::AutoFeeValue, *web3,
                                                             chain.peer.Swap("weth"), chain.peer.Swap("tka"),
                                                             kiv::BigInteger::Parse("1000000000000000000"));
    const auto found = chain.engine.RunUntilComplete(search, 100000, std::chrono::seconds(30));
    if (!found.IsSuccess) state.SkipWithError("the search found no pool");
  }
  state.counters["requests"] =
      benchmark::Counter(static_cast<double>(chain.requests - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_V3TierSearchOfAQuote)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace
