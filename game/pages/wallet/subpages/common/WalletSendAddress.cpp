#include "game/pages/wallet/subpages/common/WalletSendAddress.h"

#include "framework/chain/crypto/Address.h"

namespace nerolu {

bool WalletSendAddress::IsValid(std::string_view text) { return kiv::chain::IsAddressText(text); }

std::optional<std::string> WalletSendAddress::FromScan(std::string_view scanned, std::string_view currentChainId) {
  if (IsValid(scanned)) return std::string(scanned);
  if (!scanned.starts_with(UriScheme)) return std::nullopt;
  std::string_view rest = scanned.substr(UriScheme.size());
  constexpr std::size_t kAddressLength = 42;
  if (rest.size() < kAddressLength) return std::nullopt;
  const std::string_view address = rest.substr(0, kAddressLength);
  if (!IsValid(address)) return std::nullopt;
  const std::string_view after = rest.substr(kAddressLength);
  if (after.empty()) return std::string(address);
  // Only the chain the wallet is on: a payment meant for another chain, or one that
  // calls a function or carries parameters, is not a plain address.
  if (after.front() != '@' || currentChainId.empty() || after.substr(1) != currentChainId) return std::nullopt;
  return std::string(address);
}

std::string WalletSendAddress::FieldTextOfScan(std::string_view scanned, std::string_view currentChainId) {
  if (auto address = FromScan(scanned, currentChainId)) return std::move(*address);
  return std::string(scanned);
}

}  // namespace nerolu
