#include "framework/chain/KivWallet.h"

#include <nlohmann/json.hpp>

#include "framework/core/facade/FacadeSlot.h"
#include "platform/assets/ComponentRegistry.h"

namespace kiv {

namespace {
FacadeSlot<EvmChainController> g_chain{"KivWallet.EvmChainController"};
}  // namespace

KivWallet::KivWallet(const std::shared_ptr<EvmChainController>& evmChainController) {
  g_chain.Bind(evmChainController, this);
}

KivWallet::~KivWallet() { Dispose(); }

void KivWallet::Dispose() noexcept { g_chain.Unbind(this); }

std::shared_ptr<EvmChainController> KivWallet::Controller() noexcept { return g_chain.Get(); }

void KivWallet::RegisterComponents() {
  plat::ComponentRegistry::Register<EvmChainController>("EvmChainController",
                                                        [](EvmChainController&, const nlohmann::json&) {});
}

}  // namespace kiv
