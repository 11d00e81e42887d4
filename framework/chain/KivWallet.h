#pragma once
// KivWallet: the static facade of the chain client. The container builds one instance
// with the chain controller, which the facade then holds weakly; Dispose (or
// destruction) unbinds it. Without a live controller it answers null.

#include <memory>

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

  /// Registers the chain controller with plat::ComponentRegistry as "EvmChainController",
  /// so that the framework scene can hold it.
  static void RegisterComponents();
};

}  // namespace kiv
