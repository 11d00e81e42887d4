// The V3 tier search of a quote on a local chain holding the real Uniswap V3 contracts
// (the chain peer's swap deployment): the bought token's decimals, then getPool and, where
// a pool exists, quoteExactInputSingle for each of the four tiers, one request after
// another through the request pacing. Reported as wall time per search and requests per
// search; node bench/chain_swap_reference.mjs CONTRACTS_JSON times ethers making the same
// calls on the same kind of chain.

#include <benchmark/benchmark.h>

#include <memory>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/rpc/KivRpcClient.h"
#include "framework/chain/rpc/KivWeb3.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/peers/chain/ChainPeer.h"

namespace {

struct SwapChain {
  SwapChain() : peer(true), engine(Settings()), object(plat::GameObject::Create("Chain")) {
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

  kiv::test::ChainPeer peer;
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
