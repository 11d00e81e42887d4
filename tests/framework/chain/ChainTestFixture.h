#pragma once
// A chain controller for one test: on a scene object of a stepped engine whose UTC clock
// follows the engine's clock, with one chain entry (the given endpoint), the request
// pacing installed and every process-wide setting of the chain client put back when the
// test ends.

#include <memory>
#include <string>
#include <utility>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/rpc/KivRpcClient.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/time/UtcClock.h"

namespace kiv::test {

inline EvmChainSettings LocalChain(std::string url, std::string chainId = "1337") {
  EvmChainSettings chain;
  chain.chainName = "local";
  chain.chainDisplayName = "Local";
  chain.chainRpcEndPointUrl = std::move(url);
  chain.chainId = std::move(chainId);
  chain.safetyMargin = 120;
  chain.nativeTokenDecimals = 18;
  chain.chainRequestIntervalMilliSeconds = 0;
  chain.continuousRequesterCountMax = 1000000;
  chain.currencySymbol = "ETH";
  return chain;
}

class ChainFixture {
 public:
  /// `stepDelta`: the seconds of one stepped frame (the pacing tests step milliseconds).
  explicit ChainFixture(EvmChainSettings chain, float stepDelta = 1.0f / 30.0f)
      : engine(Settings(stepDelta)), object_(plat::GameObject::Create("Chain")) {
    ResetProcessState();
    controller = object_->AddComponent<EvmChainController>();
    auto settings = std::make_shared<EvmChainControllerSettings>();
    settings->chainSettingsList.push_back(std::make_shared<const EvmChainSettings>(std::move(chain)));
    controller->chainControllerSettings = settings;
    auto start = controller->InitializeServiceAsync({});
    engine.RunUntilComplete(start);
    controller->SelectCurrentChain("local");
    controller->BeginLoadAction = [this] { ++begun; };
    controller->EndLoadAction = [this] { ++ended; };
  }
  ~ChainFixture() {
    ResetProcessState();
    plat::Object::DestroyImmediate(object_.get());
  }
  ChainFixture(const ChainFixture&) = delete;
  ChainFixture& operator=(const ChainFixture&) = delete;

  template <class T>
  decltype(auto) Run(plat::Task<T>& task) {
    return engine.RunUntilComplete(task, 100000, std::chrono::seconds(60));
  }
  template <class T>
  decltype(auto) Run(plat::Task<T>&& task) {
    return engine.RunUntilComplete(task, 100000, std::chrono::seconds(60));
  }

  static plat::EngineSettings Settings(float stepDelta) {
    plat::EngineSettings settings;
    settings.stepDelta = stepDelta;
    return settings;
  }

  static void ResetProcessState() {
    EvmChainController::ResetRequestPacing();
    EvmChainController::CustomRpcUrl.reset();
    KivRpcClient::DefaultHeaderList.clear();
    KivRpcClient::ProductInfoHeaderValue.reset();
    KivRpcClient::WaitIntervalFunc = nullptr;
    KivRpcClient::ConnectionTimeout = std::chrono::milliseconds(20000);
  }

  plat::Engine engine;
  plat::ManualUtcClock clock{plat::ManualUtcClock::DefaultStart(), [] { return plat::Time::realtimeSinceStartup(); }};
  std::shared_ptr<EvmChainController> controller;
  int begun = 0;
  int ended = 0;

 private:
  std::shared_ptr<plat::GameObject> object_;
};

}  // namespace kiv::test
