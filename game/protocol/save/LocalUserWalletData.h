#pragma once
// LocalUserWalletData: the wallet's record in the data model store. It stores nothing
// itself: the recovery phrase lives in the platform's secure storage, reached through the
// wallet layer's hooks (SaveDataHooks).

#include <optional>
#include <string>

#include "framework/data/model/DataModelBase.h"

namespace nerolu {

struct LocalUserWalletData : kiv::DataModelBase {
  /// The stored phrase; none when no wallet is stored or the wallet layer is absent.
  [[nodiscard]] std::optional<std::string> SecretRecoveryPhrase() const;
  /// Stores the phrase; false when it was not saved (or the wallet layer is absent).
  bool SetSecretRecoveryPhrase(const std::string& phrase) const;
  /// The address of the stored phrase; none when no phrase is stored.
  [[nodiscard]] std::optional<std::string> WalletAddress() const;
};

}  // namespace nerolu
