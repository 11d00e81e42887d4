/*
 * Declares the wallet service through which balance reads, sends, deposits, withdrawals, payments,
 * swaps and the bridge reach one injected repository. Inject has to run before the second start
 * phase, because that phase settles the settings and hands them to the repository's load. Several
 * operations come in two forms, one without a key and one taking a private key; the keyed form is
 * sometimes an overload and sometimes a separate name with UsePk. Both forms return the same reply
 * type, so callers can handle their results alike.
 */
#pragma once
// LocalUserWalletController: the wallet service of the game-play scope. Its second start
// phase loads the wallet settings and runs the repository load once per service object
// (a failed load is not retried until the scope is built again). Its operations forward
// to the repository; the cache reads its misses here, and the page-common domain reads
// the native balance through it (through the cache).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/service/ServiceBase.h"
#include "game/domain/pagecommon/WalletBalanceFacade.h"
#include "game/protocol/save/LocalUserWalletData.h"
#include "game/wallet/cache/LocalUserWalletCacheController.h"
#include "game/wallet/service/LocalUserWalletRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/AssetReference.h"

namespace kiv {
// A forward declaration is enough for the shared_ptr member and the setter; the source file that
// calls Get on the store includes the full definition.
class DataModelContainer;
}

namespace nerolu {

/// The settings asset's type, by a name that the service's property does not hide.
using WalletSettings = LocalUserWalletSettings;
/// The data-model record's type, by a name that the service's property does not hide.
using WalletDataRecord = LocalUserWalletData;

// The second base is the interface the cache reads its misses through, so the three reads marked
// override have to keep its signatures. The other methods are outside that interface and can
// change without touching the cache.
class LocalUserWalletController : public kiv::ServiceMonoBehaviourBase,
                                  public ILocalUserWalletChainReads {
 public:
  using SettingsLoader = std::function<plat::Task<std::shared_ptr<const WalletSettings>>(plat::CancellationToken)>;

  /// The wallet settings asset, loaded by this key in the second start phase (unless a
  /// settings loader is injected).
  plat::AssetReference localUserWalletSettingsRef;

  // Only stores the two arguments; nothing is loaded yet. The loader may be empty: the asset key
  // is used then, and an empty key as well leads to default settings.
  void Inject(std::shared_ptr<LocalUserWalletRepository> repository, SettingsLoader settingsLoader) {
    repository_ = std::move(repository);
    settingsLoader_ = std::move(settingsLoader);
  }
  // Throws std::logic_error when no repository is set. The reference does not extend the
  // repository's life, so it suits calls that finish at once; code that waits has to hold the
  // shared pointer.
  [[nodiscard]] LocalUserWalletRepository& Repository() const;
  /// The repository, shared (std::logic_error when none is set): forwarders keep it for their wait.
  [[nodiscard]] std::shared_ptr<LocalUserWalletRepository> HeldRepository() const;
  // Null until the second start phase has settled the settings; after that it holds at least the
  // defaults.
  [[nodiscard]] std::shared_ptr<const WalletSettings> LocalUserWalletSettings() const { return settings_; }

  // Works in the order settings, data-model record, repository load. When it is the first to start
  // that load it completes only after the load has ended, and an exception from the load reaches
  // whoever awaits the phase.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken token) override;
  /// Starts the repository load once per service object.
  [[nodiscard]] plat::Task<> InitializeAsync(plat::CancellationToken token);

  // Worked out anew on each call from the stored phrase, so it follows a save or a deletion
  // without a flag of its own. A wallet that the repository holds as inactive counts as not
  // created.
  [[nodiscard]] bool IsWalletCreated() const;
  // Has three outcomes: no value when there is no active, readable wallet, an empty string when
  // the phrase does not convert, and the address otherwise. Unlike IsWalletCreated it throws
  // without a repository.
  [[nodiscard]] std::optional<std::string> LocalWalletAddress() const { return Repository().LocalWalletAddress(); }

  // Cache misses: NT reads the native balance, every other type the token's.
  [[nodiscard]] plat::Task<WalletBalance> GetTokenAsync(ETokenType tokenType, plat::CancellationToken token) override;
  // An NFT type missing from the settings throws std::out_of_range, and a missing wallet
  // std::logic_error; neither is reported as an empty list.
  [[nodiscard]] plat::Task<std::shared_ptr<NftTokenIdList>> GetNftListAsync(ENonFungibleTokenType tokenType,
                                                                           plat::CancellationToken token) override;
  /// The token's metadata: from the game server's URL on a test net, from tokenURI on a
  /// main net; null when the URL could not be read or may not be fetched, or the reply is empty.
  [[nodiscard]] plat::Task<std::shared_ptr<NftUrlData>> GetChainTackleJsonAsync(ENonFungibleTokenType tokenType,
                                                                                std::uint32_t tokenId,
                                                                                plat::CancellationToken token) override;
  // Not part of the cache's interface: the balance is that of the given key's account, which need
  // not be the stored wallet.
  [[nodiscard]] plat::Task<WalletBalance> GetTokenAsync(ETokenType tokenType, std::string privateKey,
                                                        plat::CancellationToken token);

  // --- the stored record, accounts and the data-model record (LocalUserWalletControllerStore.cpp) ---
  /// The data-model store the record lives in (null: the bound KivDataModel store).
  void SetDataModelContainer(std::shared_ptr<kiv::DataModelContainer> models) { dataModels_ = std::move(models); }
  /// The wallet's record in the data-model store (made on first request).
  [[nodiscard]] std::shared_ptr<WalletDataRecord> LocalUserWalletData() const;
  // Reads the save file without asking the repository, so it needs no injection and does not apply
  // the inactive-wallet rule: the record can hold a phrase that LocalWalletAddress treats as
  // absent.
  [[nodiscard]] SaveLocalWalletRecord LoadLocalWalletData() const;
  /// Writes the record: a phrase under the same rules as SaveSecretRecoveryPhrase, an empty
  /// one as the player's clear.
  bool SaveLocalWalletData(const SaveLocalWalletRecord& record);
  /// Deletes the stored record (the player deleted all save data).
  bool DeleteLocalWalletData();
  /// The stored phrase's account; std::logic_error without a wallet.
  [[nodiscard]] kiv::EvmAccountPtr GetAccount() const;
  /// The account of `phrase`; a phrase that does not derive throws the chain client's error.
  [[nodiscard]] kiv::EvmAccountPtr GetAccount(std::string_view phrase) const;
  // The key is taken by value, so the coroutine owns its text while it waits; a reference or a
  // view could dangle once the caller's statement has ended.
  [[nodiscard]] plat::Task<kiv::TokenUrlReply> GetNftTokenUrlUsePkAsync(ENonFungibleTokenType tokenType,
                                                                        std::uint32_t tokenId, std::string privateKey,
                                                                        plat::CancellationToken token);

  // The page-common domain's read (through the facade's cache).
  [[nodiscard]] plat::Task<NativeTokenRead> GetNativeTokenAsync(LocalUserWalletCacheKind cacheKind,
                                                                plat::CancellationToken token);

  // --- transaction hashes and the wallet history (WalletHistoryForwarders.cpp) ---
  [[nodiscard]] plat::Task<bool> SendTransactionHashToServerAsync(std::string transactionHash,
                                                                  plat::CancellationToken token);
  // The list is returned by value: the caller owns the vector and may walk it across its own
  // waits.
  [[nodiscard]] plat::Task<std::vector<LocalUserWalletTransactionData>> LoadWalletTransactionData(
      plat::CancellationToken token);
  // Has the same element type as LoadWalletTransactionData, so one piece of page code can show
  // both lists.
  [[nodiscard]] plat::Task<std::vector<LocalUserWalletTransactionData>> LoadSpendingTransactionData(
      plat::CancellationToken token);
  // The task carries no result, so a failure can reach the caller only as an exception.
  [[nodiscard]] plat::Task<> DeleteWalletTransactionData(plat::CancellationToken token);
  /// Re-sends the stuck transactions of the stored phrase's account (std::logic_error without a wallet).
  [[nodiscard]] plat::Task<> ClearTransactionBacklog(plat::CancellationToken token);
  // Returns directly instead of through a task, so unlike the loads above it can be called from
  // code that does not wait.
  [[nodiscard]] std::shared_ptr<WalletTransactionHistoryData> GetWalletTransactionHistoryData() const;

  // --- sends to other wallets (WalletSendsForwarders.cpp): the repository's, unchanged ---
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetSendNativeTokenTransactionFeeAsync(
      std::string amount, std::string to, plat::CancellationToken token);
  // Fee previews take no Gas, which the matching sends expect as an argument of its own.
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetSendNativeTokenTransactionFeeUsePkAsync(
      std::string amount, std::string to, std::string privateKey, plat::CancellationToken token);
  // Text carries the amount exactly, where a binary float could round it: 0.1, for instance, has
  // no exact binary form.
  [[nodiscard]] plat::Task<kiv::SendTokenReply> SendNativeTokenToOtherWalletAsync(std::string amount, std::string to,
                                                                                  LocalUserWalletRepository::Gas gas,
                                                                                  plat::CancellationToken token);
  // Told apart from the form above by its argument count: four arguments without a key, five with
  // one, placed between gas and the cancellation token.
  [[nodiscard]] plat::Task<kiv::SendTokenReply> SendNativeTokenToOtherWalletAsync(std::string amount, std::string to,
                                                                                  LocalUserWalletRepository::Gas gas,
                                                                                  std::string privateKey,
                                                                                  plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetSendTokenTransactionFeeAsync(ETokenType tokenType,
                                                                                     std::string amount, std::string to,
                                                                                     plat::CancellationToken token);
  // Amount, recipient and key are three strings side by side. The compiler cannot notice two of
  // them being exchanged, so callers must keep this order.
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetSendTokenTransactionFeeAsync(ETokenType tokenType,
                                                                                     std::string amount, std::string to,
                                                                                     std::string privateKey,
                                                                                     plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SendTokenReply> SendTokenToOtherWalletAsync(ETokenType tokenType, std::string amount,
                                                                            std::string to,
                                                                            LocalUserWalletRepository::Gas gas,
                                                                            plat::CancellationToken token);
  // The keyed form has its own name here, while the native and the NFT sends use an overload. Look
  // for both patterns when a change has to reach all keyed sends.
  [[nodiscard]] plat::Task<kiv::SendTokenReply> SendTokenToOtherWalletUsePkAsync(ETokenType tokenType,
                                                                                 std::string amount, std::string to,
                                                                                 LocalUserWalletRepository::Gas gas,
                                                                                 std::string privateKey,
                                                                                 plat::CancellationToken token);
  // An NFT is named by its type and token id together, and no amount is passed: one call concerns
  // one token.
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetSendNftTransactionFeeAsync(ENonFungibleTokenType nftType,
                                                                                   std::uint32_t tokenId,
                                                                                   std::string to,
                                                                                   plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetSendNftTransactionFeeUsePkAsync(ENonFungibleTokenType nftType,
                                                                                        std::uint32_t tokenId,
                                                                                        std::string to,
                                                                                        std::string privateKey,
                                                                                        plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SendTokenReply> SendNftToOtherWalletAsync(ENonFungibleTokenType nftType,
                                                                          std::uint32_t tokenId, std::string to,
                                                                          LocalUserWalletRepository::Gas gas,
                                                                          plat::CancellationToken token);
  // The reverse of the fee preview for NFTs: there the keyed form carries UsePk in its name, here
  // it is an overload.
  [[nodiscard]] plat::Task<kiv::SendTokenReply> SendNftToOtherWalletAsync(ENonFungibleTokenType nftType,
                                                                          std::uint32_t tokenId, std::string to,
                                                                          LocalUserWalletRepository::Gas gas,
                                                                          std::string privateKey,
                                                                          plat::CancellationToken token);

  // --- deposits to and withdrawals from spending (WalletSpendingForwarders.cpp) ---
  [[nodiscard]] plat::Task<SendSpendingTokenReply> SendTokenFromWalletToSpendingAsync(
      ETokenType tokenType, std::string amount, LocalUserWalletRepository::Gas gas, plat::CancellationToken token);
  // Takes no token type because the amount is in NT. The reply type is the same as for the other
  // deposits.
  [[nodiscard]] plat::Task<SendSpendingTokenReply> SendNativeTokenFromWalletToSpendingAsync(
      std::string amount, LocalUserWalletRepository::Gas gas, plat::CancellationToken token);
  // Deposits leave the wallet through a chain transaction and therefore take Gas; the withdrawals
  // further down take none.
  [[nodiscard]] plat::Task<SendSpendingTokenReply> SendNftFromWalletToSpendingAsync(ENonFungibleTokenType nftType,
                                                                                    std::uint32_t tokenId,
                                                                                    LocalUserWalletRepository::Gas gas,
                                                                                    plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetTransferTokenToServerTransactionFeeAsync(
      ETokenType tokenType, std::string amount, plat::CancellationToken token);
  // Amount and key are adjacent strings here, so an exchange of the two compiles without
  // complaint.
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetTransferTokenToServerTransactionFeeAsync(
      ETokenType tokenType, std::string amount, std::string privateKey, plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetTransferNftToServerTransactionFeeAsync(
      ENonFungibleTokenType nftType, std::uint32_t tokenId, plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetTransferNftToServerTransactionFeeAsync(
      ENonFungibleTokenType nftType, std::uint32_t tokenId, std::string privateKey, plat::CancellationToken token);
  // A withdrawal has two calls with the same arguments, a preparation and the transfer itself.
  // Their reply types differ, so the result of a preparation cannot be passed on as a finished
  // transfer.
  [[nodiscard]] plat::Task<PrepareSendTokenToWalletReply> PrepareSendTokenFromSpendingToWalletAsync(
      ETokenType tokenType, std::string amount, plat::CancellationToken token);
  [[nodiscard]] plat::Task<SendTokenToWalletReply> SendTokenFromSpendingToWalletAsync(ETokenType tokenType,
                                                                                      std::string amount,
                                                                                      plat::CancellationToken token);
  // Names the NFT by a 64-bit item id, not by the 32-bit token id that deposits take. A token id
  // passed by mistake converts silently, so the compiler does not catch the mix-up.
  [[nodiscard]] plat::Task<PrepareSendNftToWalletReply> PrepareSendNftFromSpendingToWalletAsync(
      ENonFungibleTokenType nftType, std::uint64_t itemId, plat::CancellationToken token);
  [[nodiscard]] plat::Task<SendNftToWalletReply> SendNftFromSpendingToWalletAsync(ENonFungibleTokenType nftType,
                                                                                  std::uint64_t itemId,
                                                                                  plat::CancellationToken token);
  // --- server-signed payments, swaps, allowances and the bridge (WalletExchangeForwarders.cpp) ---
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetPayAsyncTransactionFeeAsync(PayRequest payRequest,
                                                                                    plat::CancellationToken token);
  // Answers with the same reply type as the deposits into spending, so the handling of the result
  // can be shared with them.
  [[nodiscard]] plat::Task<SendSpendingTokenReply> PayAsync(PayRequest payRequest, LocalUserWalletRepository::Gas gas,
                                                            plat::CancellationToken token);
  [[nodiscard]] plat::Task<SendSpendingTokenReply> PayUsePkAsync(PayRequest payRequest,
                                                                 LocalUserWalletRepository::Gas gas,
                                                                 std::string privateKey, plat::CancellationToken token);
  // The quote takes the same arguments as the V2 swap, so the values shown to the player can be
  // passed on unchanged to SwapUseUniSwapV2Async.
  [[nodiscard]] plat::Task<kiv::SwapQuoteReply> GetSwapResultUseUniSwapV2Async(std::string sourceValue,
                                                                               ETokenType sourceTokenType,
                                                                               ETokenType destTokenType, float slippage,
                                                                               plat::CancellationToken token);
  // Uniswap V3 keeps separate pools per fee tier for a pair, so the fee has to be named here,
  // while V2 needs none. Fee and slippage are both floats and easily exchanged; the fee comes
  // first.
  [[nodiscard]] plat::Task<kiv::SwapQuoteReply> GetSwapResultUseUniSwapV3Async(std::string sourceValue,
                                                                               ETokenType sourceTokenType,
                                                                               ETokenType destTokenType, float fee,
                                                                               float slippage,
                                                                               plat::CancellationToken token);
  // Uniswap moves an ERC-20 token out of the wallet through an allowance, so the source token has
  // to be approved for the same version before the swap.
  [[nodiscard]] plat::Task<kiv::SwapReply> SwapUseUniSwapV2Async(std::string sourceValue, ETokenType sourceTokenType,
                                                                 ETokenType destTokenType, float slippage,
                                                                 plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SwapReply> SwapUseUniSwapV3Async(std::string sourceValue, ETokenType sourceTokenType,
                                                                 ETokenType destTokenType, float fee, float slippage,
                                                                 plat::CancellationToken token);
  // An ERC-20 allowance is counted in the token's smallest unit, hence an integer where quotes and
  // swaps take text. For a token with 18 decimals, 1.5 tokens are 1500000000000000000 units.
  [[nodiscard]] plat::Task<bool> IsTokenApprovedUniSwapV2Async(ETokenType tokenType, kiv::BigInteger amount,
                                                               plat::CancellationToken token);
  // Asked separately from V2 because an ERC-20 allowance belongs to one spender: an approval for
  // V2 says nothing about V3.
  [[nodiscard]] plat::Task<bool> IsTokenApprovedUniSwapV3Async(ETokenType tokenType, kiv::BigInteger amount,
                                                               plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::ApproveReply> ApproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                         plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::ApproveReply> ApproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                         plat::CancellationToken token);
  // In ERC-20 an approval replaces the earlier allowance and does not add to it: approving 100 and
  // then 30 leaves 30.
  [[nodiscard]] plat::Task<kiv::ApproveReply> ApproveTokenUniSwapV2Async(ETokenType tokenType, kiv::BigInteger value,
                                                                         plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::ApproveReply> ApproveTokenUniSwapV3Async(ETokenType tokenType, kiv::BigInteger value,
                                                                         plat::CancellationToken token);
  // Affects V2 only; an allowance given for V3 stays until it is withdrawn by its own call.
  [[nodiscard]] plat::Task<kiv::ApproveReply> DisapproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                            plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::ApproveReply> DisapproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                            plat::CancellationToken token);
  // The amount is a decimal number here, not text as in the sends. Chain id and key are both
  // strings, and the chain id comes first.
  [[nodiscard]] plat::Task<kiv::BridgeFeeReply> GeBridgeEstimateGasAsync(std::string chainId, std::string privateKey,
                                                                         plat::Decimal ethAmount,
                                                                         plat::CancellationToken token);
  [[nodiscard]] plat::Task<BridgeTokenReply> BridgeTokenToOtherWalletAsync(std::string chainId, std::string privateKey,
                                                                           plat::Decimal amountResult,
                                                                           plat::CancellationToken token);
  /// The bridge with the stored wallet's own account (its key never leaves the wallet layer).
  [[nodiscard]] plat::Task<kiv::BridgeFeeReply> GeBridgeEstimateGasAsync(std::string chainId, plat::Decimal ethAmount,
                                                                         plat::CancellationToken token);
  // Without the key argument the second parameter is the decimal amount, so a call that passes a
  // key by mistake does not match this overload.
  [[nodiscard]] plat::Task<BridgeTokenReply> BridgeTokenToOtherWalletAsync(std::string chainId,
                                                                           plat::Decimal amountResult,
                                                                           plat::CancellationToken token);


  /// The NT withdrawal preview only (no transfer is requested).
  [[nodiscard]] plat::Task<PrepareSendTokenToWalletReply> SendNativeTokenFromSpendingToWalletAsync(
      std::string amount, plat::CancellationToken token);

 private:
  // Null until Inject. Coroutines take their own copy before they wait, so replacing this pointer
  // does not end an object still in use.
  std::shared_ptr<LocalUserWalletRepository> repository_;
  // Empty means that the settings come from the asset key.
  SettingsLoader settingsLoader_;
  // Shared with the repository as a pointer to const, so neither side can change the settings
  // through it.
  std::shared_ptr<const WalletSettings> settings_;
  // Tells that the load was started, not that it has finished or succeeded.
  bool isInit_ = false;
  // Takes precedence over the bound store when it is set.
  std::shared_ptr<kiv::DataModelContainer> dataModels_;
  // Declared last, and C++ destroys members in reverse order, so the guard goes before the
  // repository and the settings do. New members belong above it.
  kiv::OwnerGuard ownerGuard_{this};
};

}  // namespace nerolu
