#pragma once
// KivWallet: the static facade of the chain client. The container builds one instance
// with the chain controller, which the facade then holds weakly; Dispose (or
// destruction) unbinds it. Without a live controller the reads answer null and the
// derivations throw std::logic_error.

#include <memory>
#include <string_view>

#include "framework/chain/EvmChainController.h"

namespace kiv {

class KivWallet {
 public:
  explicit KivWallet(const std::shared_ptr<EvmChainController>& evmChainController);
  ~KivWallet();
  KivWallet(const KivWallet&) = delete;
  KivWallet& operator=(const KivWallet&) = delete;
  /// Unbinds the controller this instance bound.
  void Dispose() noexcept;

  /// The bound controller while it lives, else null.
  [[nodiscard]] static std::shared_ptr<EvmChainController> Controller() noexcept;

  /// The controller's current chain, or null.
  [[nodiscard]] static std::shared_ptr<const EvmChainSettings> GetChainSettings();
  /// The account of the phrase for the current chain (the controller's SpToAccount).
  [[nodiscard]] static EvmAccountPtr GetWalletFromSecretRecoveryPhrase(std::string_view secretRecoveryPhrase);
  /// The same account, signing for `chainId`.
  [[nodiscard]] static EvmAccountPtr GetWalletFromSecretRecoveryPhrase(std::string_view secretRecoveryPhrase,
                                                                       const BigInteger& chainId);
  /// A logging hook for a transaction about to be sent: it writes nothing.
  static void OutLogEvmTransactionInput(std::string_view title, const TransactionInput& input) noexcept;

  /// Registers the chain controller with plat::ComponentRegistry as "EvmChainController"
  /// (its "chainControllerSettings" read from the scene), so that the framework scene
  /// can hold it.
  static void RegisterComponents();
};

}  // namespace kiv
