/*
 * Forwards static wallet calls to one chain controller kept in a file-wide slot. An instance binds
 * the controller under its own address and unbinds it with that same address, so an instance must
 * be constructed before the static calls can find a controller. Reads hand a missing controller on
 * as null, while the two phrase derivations go through Require and throw.
 */
#include "framework/chain/KivWallet.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "framework/core/facade/FacadeSlot.h"
#include "platform/assets/ComponentRegistry.h"

namespace kiv {

namespace {
FacadeSlot<EvmChainController> g_chain{"KivWallet.EvmChainController"};

// Returns a shared pointer, so the controller stays alive until the derivation that called this
// has finished, even if the facade is unbound meanwhile.
std::shared_ptr<EvmChainController> Require() {
  auto controller = g_chain.Get();
  if (!controller) throw std::logic_error("KivWallet has no chain controller.");
  return controller;
}
}  // namespace

KivWallet::KivWallet(const std::shared_ptr<EvmChainController>& evmChainController) {
  g_chain.Bind(evmChainController, this);
}

KivWallet::~KivWallet() { Dispose(); }

void KivWallet::Dispose() noexcept { g_chain.Unbind(this); }

std::shared_ptr<EvmChainController> KivWallet::Controller() noexcept { return g_chain.Get(); }

std::shared_ptr<const EvmChainSettings> KivWallet::GetChainSettings() {
  const auto controller = g_chain.Get();
  return controller ? controller->GetCurrentChainSettings() : nullptr;
}

EvmAccountPtr KivWallet::GetWalletFromSecretRecoveryPhrase(std::string_view secretRecoveryPhrase) {
  return Require()->SpToAccount(secretRecoveryPhrase);
}

EvmAccountPtr KivWallet::GetWalletFromSecretRecoveryPhrase(std::string_view secretRecoveryPhrase,
                                                           const BigInteger& chainId) {
  return Require()->SpToAccountWithChainId(secretRecoveryPhrase, chainId.ToString());
}

void KivWallet::OutLogEvmTransactionInput(std::string_view, const TransactionInput&) noexcept {}

void KivWallet::RegisterComponents() {
  plat::ComponentRegistry::Register<EvmChainController>(
      "EvmChainController", [](EvmChainController& controller, const nlohmann::json& fields) {
        const auto settings = fields.find("chainControllerSettings");
        // A missing or non-object field leaves the controller's settings as they were; an object
        // is dumped back to text because FromJson parses text.
        if (settings != fields.end() && settings->is_object())
          controller.chainControllerSettings =
              std::make_shared<const EvmChainControllerSettings>(EvmChainControllerSettings::FromJson(settings->dump()));
      });
}

}  // namespace kiv
