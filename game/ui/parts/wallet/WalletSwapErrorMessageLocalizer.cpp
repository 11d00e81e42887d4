/*
 * Turns the name of a swap failure cause into the player's message by way of one table of causes
 * and message keys. Localize asks ParseKind for the cause, MessageKey for its key, and then the
 * "SwapString" table for the text. For example "QuoteFailed" leads to "QuoteFailedMessage", while
 * "quotefailed" names no cause and comes back unchanged.
 */
#include "game/ui/parts/wallet/WalletSwapErrorMessageLocalizer.h"

#include <array>

#include "framework/chain/EvmChainController.h"
#include "framework/presentation/localize/KivLocalize.h"

namespace nerolu {

namespace {

using kiv::WalletSwapUserErrorKind;

// `key` views a string literal, so the view MessageKey returns stays valid for the whole run.
struct SwapErrorMessageEntry {
  WalletSwapUserErrorKind kind;
  std::string_view key;
};

// Every cause, in its declared order, with its message.
constexpr std::array<SwapErrorMessageEntry, 6> kSwapErrorMessages = {{
    {WalletSwapUserErrorKind::OptimalFeeNotFound, "OptimalFeeNotFoundMessage"},
    {WalletSwapUserErrorKind::QuoteFailed, "QuoteFailedMessage"},
    {WalletSwapUserErrorKind::TxRejected, "TxRejectedMessage"},
    {WalletSwapUserErrorKind::ReceiptTimeout, "ReceiptTimeoutMessage"},
    {WalletSwapUserErrorKind::OnChainRevert, "OnChainRevertMessage"},
    {WalletSwapUserErrorKind::Network, "NetworkMessage"},
}};

}  // namespace

std::optional<WalletSwapUserErrorKind> WalletSwapErrorMessageLocalizer::ParseKind(std::string_view errorMessageOrKey) {
  if (errorMessageOrKey.empty()) return std::nullopt;
  // Names only: a number, blanks or another case name no cause.
  for (const auto& entry : kSwapErrorMessages)
    if (errorMessageOrKey == kiv::EvmChainController::SwapUserErrorKindName(entry.kind)) return entry.kind;
  return std::nullopt;
}

// A kind that the table does not list gives an empty key, so a new cause needs its row there.
std::string_view WalletSwapErrorMessageLocalizer::MessageKey(WalletSwapUserErrorKind kind) {
  for (const auto& entry : kSwapErrorMessages)
    if (entry.kind == kind) return entry.key;
  return {};
}

std::string WalletSwapErrorMessageLocalizer::Localize(const std::string& errorMessageOrKey) {
  const auto kind = ParseKind(errorMessageOrKey);
  if (!kind) return errorMessageOrKey;
  return kiv::KivLocalize::Str("SwapString", std::string(MessageKey(*kind)));
}

// Keeps a missing text apart from an empty one: nullopt stays nullopt, and an empty string comes
// back as an empty string.
std::optional<std::string> WalletSwapErrorMessageLocalizer::Localize(const std::optional<std::string>& errorMessageOrKey) {
  if (!errorMessageOrKey) return std::nullopt;
  return Localize(*errorMessageOrKey);
}

}  // namespace nerolu
