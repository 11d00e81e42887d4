#pragma once
// EvmChainController: the framework's client of the EVM chains (balances, transfers,
// approvals, swaps, the bridge, gas and receipts). For now a service whose two phases
// complete at once, with the two actions it calls around each operation: the framework
// start sets them to open and close the loading overlay.

#include <functional>

#include "framework/core/service/ServiceBase.h"
#include "platform/engine/Component.h"

namespace kiv {

class EvmChainController final : public plat::Cloneable<EvmChainController, ServiceMonoBehaviourBase> {
 public:
  EvmChainController() = default;
  /// A clone starts without the actions: they belong to the original's start.
  EvmChainController(const EvmChainController& other) : Cloneable(other) {}

  /// Called when an operation begins (may be empty).
  std::function<void()> BeginLoadAction;
  /// Called when an operation ends, failed or not (may be empty).
  std::function<void()> EndLoadAction;

  void Dispose() override {
    BeginLoadAction = nullptr;
    EndLoadAction = nullptr;
    ServiceMonoBehaviourBase::Dispose();
  }
};

}  // namespace kiv
