// The repository's sends to other wallets: native coins, the supported ERC-20 tokens and
// NFTs, with their fee estimates, from the stored phrase's account or a given key's. Each
// successful send leaves one WalletToWallet entry in the history.

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/crypto/SecretBytes.h"
#include "framework/core/log/KivLog.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletRepository.h"

namespace nerolu {

namespace {

// NT is missing here on purpose of the call order: the methods below send it down the native coin
// path before they ask this, and would refuse it if the two checks were swapped.
bool IsSendableToken(ETokenType type) {
  return type == ETokenType::UT || type == ETokenType::GT || type == ETokenType::USDC;
}

std::string UnsupportedTokenText(ETokenType type) { return "The token type " + EnumText(type) + " cannot be sent."; }

// The refusal is a normal reply, not an exception, and is given before the phrase or a contract is
// touched. Its hash "-1" belongs to no transaction, and since the result is Failed, no history
// entry is made.
kiv::SendTokenReply UnsupportedSend(ETokenType type) {
  return {"-1", kiv::SendTokenResult::Failed, UnsupportedTokenText(type)};
}
// The fee counterpart of the refusal above: the error value stands in place of the fee, the two
// optional values stay empty, and the text is the same as for a send.
kiv::TransactionFeeReply UnsupportedFee(ETokenType type) {
  return {kiv::EvmChainController::ErrorReturnValue, std::nullopt, std::nullopt, kiv::GetGasResult::Failed,
          UnsupportedTokenText(type)};
}

// This fills what token and NFT entries have in common. The status and the chain id are not set
// here, so both keep the entry type's defaults.
LocalUserWalletTransactionData WalletToWalletEntry(const std::string& hash, std::string from, std::string to) {
  LocalUserWalletTransactionData entry;
  entry.transactionHash = hash;
  entry.sendWalletDirection = saved::EWalletTransferHistoryDirection::WalletToWallet;
  entry.fromAddress = std::move(from);
  entry.toAddress = std::move(to);
  // The time is taken in UTC when the entry is built, after the send has replied, so it is not the
  // time of the block.
  entry.SetDate(plat::DateTime::UtcNow());
  return entry;
}

LocalUserWalletTransactionData TokenEntry(const kiv::SendTokenReply& sent, ETokenType type, std::string amount,
                                          std::string from, std::string to) {
  auto entry = WalletToWalletEntry(sent.TransactionHash, std::move(from), std::move(to));
  // The cast goes by number, so the saved token enum has to keep the same values as the
  // protocol's; the same holds for the NFT type in the NFT sends.
  entry.paymentTokenType = static_cast<saved::ETokenType>(type);
  entry.paymentAmount = std::move(amount);
  return entry;
}

}  // namespace

// --- shared bookkeeping ----------------------------------------------------------------------

std::string LocalUserWalletRepository::RequireStoredPhrase() const {
  auto phrase = LoadSecretRecoveryPhrase();
  if (!phrase) throw std::logic_error("No wallet is stored.");
  return std::move(*phrase);
}

plat::Task<> LocalUserWalletRepository::SaveEntryAfterSendAsync(LocalUserWalletTransactionData entry,
                                                                plat::CancellationToken token) {
  // By now the transaction is out and cannot be taken back. If a failed write threw from here, the
  // caller would lose the reply with its hash and might take the send for a failed one and repeat
  // it. The failure is therefore only logged, and the history lacks that entry.
  try {
    co_await SaveWalletTransactionDataAsync(std::move(entry), token);
  } catch (const std::exception& e) {
    kiv::KivLog::WarningLog(std::string("A sent transaction could not be recorded in the wallet history: ") + e.what());
  }
}

// --- native coin -----------------------------------------------------------------------------

plat::Task<kiv::TransactionFeeReply> LocalUserWalletRepository::GetSendNativeTokenTransactionFeeAsync(
    std::string amount, std::string to, plat::CancellationToken token) {
  // The phrase is fetched while the arguments are built, so a missing wallet surfaces as an
  // exception from this task and not as a fee reply.
  co_return co_await evmChainController_->GetSendNativeTokenTransactionFeeUseSpAsync(std::move(amount), std::move(to),
                                                                                    RequireStoredPhrase(), token);
}

plat::Task<kiv::TransactionFeeReply> LocalUserWalletRepository::GetSendNativeTokenTransactionFeeUsePkAsync(
    std::string amount, std::string to, std::string privateKey, plat::CancellationToken token) {
  // The key comes from the caller, so this path works without a stored wallet. The key is moved on
  // and is not kept here.
  co_return co_await evmChainController_->GetSendNativeTokenTransactionFeeUsePkAsync(std::move(amount), std::move(to),
                                                                                    std::move(privateKey), token);
}

plat::Task<kiv::SendTokenReply> LocalUserWalletRepository::SendNativeTokenToOtherWalletAsync(std::string amount,
                                                                                           std::string to, Gas gas,
                                                                                           plat::CancellationToken token) {
  // An absent address becomes an empty text instead of stopping the send here; whether a wallet is
  // stored is decided by RequireStoredPhrase in the call below.
  const std::string from = LocalWalletAddress().value_or("");
  // The amount and the address are passed without a move because the history entry needs them
  // after the send, while the gas is not used again and can be moved.
  const auto sent =
      co_await evmChainController_->SendNativeTokenUseSpAsync(amount, to, std::move(gas), RequireStoredPhrase(), token);
  // Only a successful send is recorded. The reply is returned unchanged in both cases, so the
  // caller has to look at its Result.
  if (sent.Result == kiv::SendTokenResult::Success)
    co_await SaveEntryAfterSendAsync(TokenEntry(sent, ETokenType::NT, std::move(amount), from, std::move(to)), token);
  co_return sent;
}

plat::Task<kiv::SendTokenReply> LocalUserWalletRepository::SendNativeTokenToOtherWalletAsync(std::string amount,
                                                                                           std::string to, Gas gas,
                                                                                           std::string privateKey,
                                                                                           plat::CancellationToken token) {
  // The sender's address is worked out before the send because the key is moved into that call and
  // must not be read afterwards. It comes from the given key, so the entry names that account and
  // not the stored wallet's.
  const std::string from = ConvertPrivateKeyToWalletAddress(privateKey);
  const auto sent =
      co_await evmChainController_->SendNativeTokenUsePkAsync(amount, to, std::move(gas), std::move(privateKey), token);
  if (sent.Result == kiv::SendTokenResult::Success)
    co_await SaveEntryAfterSendAsync(TokenEntry(sent, ETokenType::NT, std::move(amount), from, std::move(to)), token);
  co_return sent;
}

// --- tokens ----------------------------------------------------------------------------------

plat::Task<kiv::TransactionFeeReply> LocalUserWalletRepository::GetSendTokenTransactionFeeAsync(
    ETokenType tokenType, std::string amount, std::string to, plat::CancellationToken token) {
  // The native coin has no token contract, so it branches off before the lookup of a row. For
  // example, NT goes to the native estimate, GT goes on to its contract, and a type outside the
  // list in IsSendableToken gets the Failed reply.
  if (tokenType == ETokenType::NT)
    co_return co_await GetSendNativeTokenTransactionFeeAsync(std::move(amount), std::move(to), token);
  if (!IsSendableToken(tokenType)) co_return UnsupportedFee(tokenType);
  const std::string contract = TokenRow(tokenType).ContractAddress;
  co_return co_await evmChainController_->GetSendTokenTransactionFeeUseSpAsync(std::move(amount), std::move(to),
                                                                              RequireStoredPhrase(), contract, token);
}

plat::Task<kiv::TransactionFeeReply> LocalUserWalletRepository::GetSendTokenTransactionFeeUsePkAsync(
    ETokenType tokenType, std::string amount, std::string to, std::string privateKey, plat::CancellationToken token) {
  if (tokenType == ETokenType::NT)
    co_return co_await GetSendNativeTokenTransactionFeeUsePkAsync(std::move(amount), std::move(to), std::move(privateKey),
                                                                  token);
  // The check comes before TokenRow, so the table is asked only for types that can be sent.
  if (!IsSendableToken(tokenType)) co_return UnsupportedFee(tokenType);
  const std::string contract = TokenRow(tokenType).ContractAddress;
  co_return co_await evmChainController_->GetSendTokenTransactionFeeUsePkAsync(std::move(amount), std::move(to),
                                                                              std::move(privateKey), contract, token);
}

plat::Task<kiv::SendTokenReply> LocalUserWalletRepository::SendTokenToOtherWalletAsync(ETokenType tokenType,
                                                                                     std::string amount, std::string to,
                                                                                     Gas gas,
                                                                                     plat::CancellationToken token) {
  // The native method records its own entry, so this branch returns its reply directly; saving
  // here as well would handle the same hash twice.
  if (tokenType == ETokenType::NT)
    co_return co_await SendNativeTokenToOtherWalletAsync(std::move(amount), std::move(to), std::move(gas), token);
  if (!IsSendableToken(tokenType)) co_return UnsupportedSend(tokenType);
  const auto& row = TokenRow(tokenType);
  const std::string from = LocalWalletAddress().value_or("");
  // Unlike the fee estimate, the send also needs the contract's ABI text, so both are taken from
  // the token's row. The amount is passed on as text, and the same text goes into the entry.
  const auto sent = co_await evmChainController_->SendTokenUseSpAsync(amount, to, std::move(gas), RequireStoredPhrase(),
                                                                     row.ContractAddress, row.AbiJson, token);
  // The entry carries the token type that was asked for, so a GT send of "2.5" is stored as GT
  // with the amount "2.5", with no conversion on the way.
  if (sent.Result == kiv::SendTokenResult::Success)
    co_await SaveEntryAfterSendAsync(TokenEntry(sent, tokenType, std::move(amount), from, std::move(to)), token);
  co_return sent;
}

plat::Task<kiv::SendTokenReply> LocalUserWalletRepository::SendTokenToOtherWalletUsePkAsync(
    ETokenType tokenType, std::string amount, std::string to, Gas gas, std::string privateKey,
    plat::CancellationToken token) {
  // With six arguments the call picks the overload that takes a key; leaving the key out would
  // still compile and would send from the stored wallet instead.
  if (tokenType == ETokenType::NT)
    co_return co_await SendNativeTokenToOtherWalletAsync(std::move(amount), std::move(to), std::move(gas),
                                                         std::move(privateKey), token);
  if (!IsSendableToken(tokenType)) co_return UnsupportedSend(tokenType);
  const auto& row = TokenRow(tokenType);
  // As in the native send, the address has to be derived before the key is moved into the call on
  // the next line.
  const std::string from = ConvertPrivateKeyToWalletAddress(privateKey);
  const auto sent = co_await evmChainController_->SendTokenUsePkAsync(amount, to, std::move(gas), std::move(privateKey),
                                                                     row.ContractAddress, row.AbiJson, token);
  if (sent.Result == kiv::SendTokenResult::Success)
    co_await SaveEntryAfterSendAsync(TokenEntry(sent, tokenType, std::move(amount), from, std::move(to)), token);
  co_return sent;
}

// --- NFTs ------------------------------------------------------------------------------------

plat::Task<kiv::TransactionFeeReply> LocalUserWalletRepository::GetSendNftTransactionFeeAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, std::string to, plat::CancellationToken token) {
  // The NFT type only selects the contract; the token id selects the piece within it. No amount is
  // involved, since one piece is sent at a time.
  const std::string contract = NftRow(nftType).ContractAddress;
  co_return co_await evmChainController_->GetSendNftTransactionFeeUseSpAsync(tokenId, std::move(to), RequireStoredPhrase(),
                                                                            contract, token);
}

plat::Task<kiv::TransactionFeeReply> LocalUserWalletRepository::GetSendNftGasFeeUsePkAsync(ENonFungibleTokenType nftType,
                                                                                          std::uint32_t tokenId,
                                                                                          std::string to,
                                                                                          std::string privateKey,
                                                                                          plat::CancellationToken token) {
  // This is the same estimate as above for the account of the given key, so the stored phrase is
  // not read.
  const std::string contract = NftRow(nftType).ContractAddress;
  co_return co_await evmChainController_->GetSendNftTransactionFeeUsePkAsync(tokenId, std::move(to), std::move(privateKey),
                                                                            contract, token);
}

namespace {

// The NFT entry: recorded only when the metadata is at hand (its id and image are the
// entry's); a failing lookup records nothing and leaves the send's result as it is.
plat::Task<std::shared_ptr<NftUrlData>> SentNftMetadataAsync(ENonFungibleTokenType nftType, std::uint32_t tokenId,
                                                             plat::CancellationToken token) {
  try {
    // The same lookup serves all NFT types, with the type passed along. The await has to stay
    // inside the try block, because a failure in the task is thrown at that point.
    co_return co_await LocalUserWalletUtil::GetChainTackleJsonAsync(nftType, tokenId, token);
  } catch (const std::exception& e) {
    kiv::KivLog::WarningLog(std::string("The metadata of a sent NFT could not be read: ") + e.what());
  }
  // This is reached only after a logged failure. The null tells both NFT sends to skip the entry.
  co_return nullptr;
}

}  // namespace

plat::Task<kiv::SendTokenReply> LocalUserWalletRepository::SendNftToOtherWalletAsync(ENonFungibleTokenType nftType,
                                                                                   std::uint32_t tokenId, std::string to,
                                                                                   Gas gas,
                                                                                   plat::CancellationToken token) {
  const auto& row = NftRow(nftType);
  const std::string from = LocalWalletAddress().value_or("");
  const auto sent = co_await evmChainController_->SendNftUseSpAsync(tokenId, to, std::move(gas), RequireStoredPhrase(),
                                                                   row.ContractAddress, row.AbiJson, token);
  // The metadata is asked for whatever the result of the send, and the reply is returned only once
  // this lookup has ended.
  const auto metadata = co_await SentNftMetadataAsync(nftType, tokenId, token);
  // Both conditions must hold for an entry: a successful send whose metadata is null returns its
  // Success reply but leaves no trace in the history.
  if (sent.Result != kiv::SendTokenResult::Success || !metadata) co_return sent;
  auto entry = WalletToWalletEntry(sent.TransactionHash, from, std::move(to));
  entry.nftType = static_cast<saved::ENonFungibleTokenType>(nftType);
  // The id and image come from the metadata and not from the tokenId argument; a missing one is
  // stored as empty text. The payment token and amount are not set for an NFT and keep their
  // defaults.
  entry.nftId = metadata->Id().value_or("");
  entry.nftImageUrl = metadata->ImageUrl().value_or("");
  co_await SaveEntryAfterSendAsync(std::move(entry), token);
  co_return sent;
}

plat::Task<kiv::SendTokenReply> LocalUserWalletRepository::SendNftToOtherWalletUsePkAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, std::string to, Gas gas, std::string privateKey,
    plat::CancellationToken token) {
  const auto& row = NftRow(nftType);
  // The address is derived first here too, because the send below takes the key away. It becomes
  // the entry's sender.
  const std::string from = ConvertPrivateKeyToWalletAddress(privateKey);
  const auto sent = co_await evmChainController_->SendNftUsePkAsync(tokenId, to, std::move(gas), std::move(privateKey),
                                                                   row.ContractAddress, row.AbiJson, token);
  const auto metadata = co_await SentNftMetadataAsync(nftType, tokenId, token);
  // From here on the steps match those of the send with the stored phrase, so a change to what an
  // NFT entry holds has to be made in both methods.
  if (sent.Result != kiv::SendTokenResult::Success || !metadata) co_return sent;
  auto entry = WalletToWalletEntry(sent.TransactionHash, from, std::move(to));
  entry.nftType = static_cast<saved::ENonFungibleTokenType>(nftType);
  entry.nftId = metadata->Id().value_or("");
  entry.nftImageUrl = metadata->ImageUrl().value_or("");
  co_await SaveEntryAfterSendAsync(std::move(entry), token);
  co_return sent;
}

}  // namespace nerolu
