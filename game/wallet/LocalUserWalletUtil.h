/*
 * Declares the wallet calls together with the object whose lifetime makes them usable. Most calls
 * are static and reach their service through shared slots, so callers need no instance, yet one
 * must have been constructed and not disposed for them to work. The stored-record calls are the
 * exception: they are members of the instance. Synchronous calls answer at once, while the others
 * return a plat::Task, take a cancellation token last and receive their text and amounts by value,
 * because a task can outlast the caller's variables. Many operations come in two forms, with and
 * without an explicit private key.
 */
#pragma once
// LocalUserWalletUtil: the one door of pages, dialogs and domain services to the wallet: a
// static facade over the game-play scope's wallet service and balance cache, which the
// scope's facade object binds when it is made and unbinds in its Dispose (both are held
// weakly, so a service that has ended is never called). The cached reads and the cache
// operations go to the cache, everything else to the wallet service. Without a bound
// service IsWalletCreated answers false, the unit names are those SetTokenUnitNames gave
// (none by default: each name stands for itself), and every other operation throws
// std::logic_error.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/chain/EvmChainResults.h"
#include "game/wallet/cache/LocalUserWalletCacheController.h"
#include "game/wallet/service/LocalUserWalletRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"

namespace nerolu {

// A forward declaration is enough for the shared and weak pointers used below. Code that calls
// into the controller has to include its own header, as the source file does.
class LocalUserWalletController;

class LocalUserWalletUtil {
 public:
  // Neither the slots nor the members own the services, so whoever creates them must keep its
  // shared pointers. If the arguments were the last owners, the static calls would find nothing
  // bound soon after construction.
  LocalUserWalletUtil(std::shared_ptr<LocalUserWalletController> controller,
                      std::shared_ptr<LocalUserWalletCacheController> cache);
  virtual ~LocalUserWalletUtil();
  // The slots know their binder by its address. A copy would have another address and could not
  // unbind what the original bound, so copying is ruled out, and with it the implicit moves.
  LocalUserWalletUtil(const LocalUserWalletUtil&) = delete;
  LocalUserWalletUtil& operator=(const LocalUserWalletUtil&) = delete;
  /// Unbinds the services (only those this object bound).
  virtual void Dispose();

  // --- phrase and accounts ---
  [[nodiscard]] static std::optional<std::string> LocalWalletAddress();
  // False has two meanings, no wallet or no bound service; IsServiceBound tells them apart. That
  // one looks at the controller slot alone and says nothing about the cache.
  [[nodiscard]] static bool IsWalletCreated();
  /// Whether a live wallet service is bound (the game-play scope has started and not ended).
  [[nodiscard]] static bool IsServiceBound();
  // Throws std::logic_error when no service is bound, so an empty optional is an answer from a
  // live service and not a sign of a missing one.
  [[nodiscard]] static std::optional<std::string> LoadSecretRecoveryPhrase();
  // The result is not marked [[nodiscard]], so the compiler does not warn a caller who drops a
  // false. IsStorableSecretRecoveryPhrase can sort out a bad phrase beforehand.
  static bool SaveSecretRecoveryPhrase(const std::string& phrase);
  /// Whether SaveSecretRecoveryPhrase would take this phrase (the phrase alone: the words,
  /// their count and checksum, in any case and blanks); needs no bound service.
  [[nodiscard]] static bool IsStorableSecretRecoveryPhrase(std::string_view phrase);
  // Loads the phrase just to see whether a value came back; the text itself is not examined. It
  // therefore throws without a bound service, unlike IsWalletCreated.
  [[nodiscard]] static bool IsSecretRecoveryPhraseCreated();
  [[nodiscard]] static CreatePhraseReply CreateSecretRecoveryPhrase();
  // Runs to its end before returning, so the view has to stay valid just for the duration of the
  // call. The same holds for the other synchronous calls that take a string_view.
  [[nodiscard]] static kiv::ConvertToPrivateKeyReply ConvertSecretRecoveryPhraseToPrivateKey(std::string_view phrase);
  [[nodiscard]] static std::string ConvertPrivateKeyToWalletAddress(std::string_view privateKey);
  /// (null, Failed) for a null or empty phrase, without any derivation.
  [[nodiscard]] static std::pair<std::optional<std::string>, kiv::ConvertSecretRecoveryPhraseToWalletAddressResult>
  ConvertSecretRecoveryPhraseToWalletAddress(const std::optional<std::string>& phrase);
  [[nodiscard]] static kiv::EvmAccountPtr GetAccount();
  /// The account of `phrase`; a phrase that does not derive throws the chain client's error.
  [[nodiscard]] static kiv::EvmAccountPtr GetAccount(std::string_view phrase);
  /// Empties the stored phrase (the player confirmed it); the entry stays.
  static bool ClearLocalWalletData();
  // Needs a bound service and throws without one. ClearLocalWalletData, after a successful save,
  // asks the bound repository to reactivate the wallet this reports on.
  [[nodiscard]] static bool IsWalletInactive();

  // --- names and links ---
  [[nodiscard]] static std::string GetDisplayTokenName(ETokenType tokenType);
  // Takes the name from the token's row and puts "$" before it except for NT. GetDisplayTokenName
  // reads the same row but adds the chain name where the row asks for it, and no "$".
  [[nodiscard]] static std::string GetTokenName(ETokenType tokenType);
  // The "$" depends on the name passed in, compared exactly, and not on the unit found for it.
  // With "NT" -> "COIN" and "GT" -> "GEM" the results are "COIN" and "$GEM", while "nt" is not
  // taken for NT and does get a "$".
  [[nodiscard]] static std::string GetTokenUnitName(std::string_view unitName);
  // Looks up the unit under the enum's text, so a unit-name table must use that spelling for its
  // keys. The "$" is decided by the enum value.
  [[nodiscard]] static std::string GetTokenUnitName(ETokenType tokenType);
  /// Replaces the unit-name table (name -> display unit): the bound repository's, else the
  /// one used while no wallet service is bound.
  static void SetTokenUnitNames(const std::map<std::string, std::string>& unitNames);
  // Comes straight from the NFT's row, with neither a "$" nor a unit-name lookup.
  [[nodiscard]] static std::string GetNonFungibleTokenName(ENonFungibleTokenType tokenType);
  // Ignores case, so "gt" and "GT" give the same token. Text that matches no name gives NUM and
  // does not throw, so callers test for NUM before they use the result as a token.
  [[nodiscard]] static ETokenType ParseTokenType(std::string_view tokenName);
  /// std::out_of_range ("Cannot convert TIME to ETokenType") for TIME, XT1 and TICKET.
  [[nodiscard]] static ETokenType ConvertCostTypeToTokenType(ECostType costType);
  // The explorer of the selected chain. It throws std::logic_error when no chain is selected, and
  // so do the link builders made from it, which are the next four.
  [[nodiscard]] static std::string GetScanUrl();
  [[nodiscard]] static std::string GetScanBlockUrl(std::string_view blockId);
  [[nodiscard]] static std::string GetScanTransactionUrl(std::string_view hash);
  [[nodiscard]] static std::string GetScanWalletUrl(std::string_view address);
  // Joins the base link, "/token/" and the address of the contract, so it needs both a selected
  // chain and the contract's address.
  [[nodiscard]] static std::string GetScanContractUrl(EContractKind kind);
  // Uses the explorer of the given chain and does not consult the selected one, so it suits a
  // transaction made on another chain. An id without settings does not throw: the result is just
  // the path, such as /tx/0xab.
  [[nodiscard]] static std::string GetScanTransactionUrlByChainId(std::string_view chainId, std::string_view hash);
  [[nodiscard]] static std::string GetContractAddress(EContractKind kind);
  [[nodiscard]] static std::string GetContractAbi(EContractKind kind);
  [[nodiscard]] static std::optional<std::string> GetMailAddress();

  // --- server ---
  [[nodiscard]] static plat::Task<> SaveWalletAddressToGameServerAsync(plat::CancellationToken token);
  // The task takes its own strong pointer to the service when its body starts. A Dispose while it
  // is waiting empties the slot for new calls but does not take the service away from this one.
  [[nodiscard]] static plat::Task<bool> IsWalletAddressSavedToGameServerAsync(plat::CancellationToken token);
  [[nodiscard]] static plat::Task<std::optional<std::string>> GetSavedServerWalletAddressAsync(plat::CancellationToken token);
  [[nodiscard]] static plat::Task<LocalUserWalletSpendingInfo> GetSpendingInfoAsync(plat::CancellationToken token);
  [[nodiscard]] static plat::Task<LocalUserWalletSpendingNftInfo> GetSpendingNftInfoAsync(plat::CancellationToken token);

  // --- balances, NFTs, metadata ---
  [[nodiscard]] static plat::Task<WalletBalance> GetNativeTokenAsync(LocalUserWalletCacheKind cacheKind,
                                                                     plat::CancellationToken token);
  // Reads through the service and not the cache, hence no cache kind among its parameters.
  [[nodiscard]] static plat::Task<WalletBalance> GetNativeTokenWithChainIdAsync(std::string chainId,
                                                                                plat::CancellationToken token);
  [[nodiscard]] static plat::Task<WalletBalance> GetNativeTokenUsePkAsync(std::string privateKey,
                                                                          plat::CancellationToken token);
  // The second argument picks the overload: a cache kind reads through the cache, which must be
  // bound, and GetNativeTokenAsync is this same read for NT.
  [[nodiscard]] static plat::Task<WalletBalance> GetTokenAsync(ETokenType tokenType, LocalUserWalletCacheKind cacheKind,
                                                               plat::CancellationToken token);
  // With a private key the read goes to the wallet service and leaves the cache aside, so it works
  // with no cache bound. GetNftListAsync is divided in the same way.
  [[nodiscard]] static plat::Task<WalletBalance> GetTokenAsync(ETokenType tokenType, std::string privateKey,
                                                               plat::CancellationToken token);
  [[nodiscard]] static plat::Decimal ConvertTokenToDisplayValue(ETokenType tokenType, const plat::Decimal& value);
  [[nodiscard]] static std::pair<plat::Decimal, plat::Decimal> ConvertTokenToDisplayValueDecimalPlacesOnly(
      ETokenType tokenType, const plat::Decimal& value);
  // The list is shared and not const, so a change made through this pointer is seen by whoever
  // else holds the same list. Copy it before editing.
  [[nodiscard]] static plat::Task<std::shared_ptr<NftTokenIdList>> GetNftListAsync(ENonFungibleTokenType tokenType,
                                                                                  LocalUserWalletCacheKind cacheKind,
                                                                                  plat::CancellationToken token);
  [[nodiscard]] static plat::Task<std::shared_ptr<NftTokenIdList>> GetNftListAsync(ENonFungibleTokenType tokenType,
                                                                                  std::string privateKey,
                                                                                  plat::CancellationToken token);
  [[nodiscard]] static std::optional<std::string> GetChainNftJsonURL(ENonFungibleTokenType tokenType, std::uint32_t tokenId);
  [[nodiscard]] static plat::Task<kiv::TokenUrlReply> GetNftTokenUrlAsync(ENonFungibleTokenType tokenType,
                                                                          std::uint32_t tokenId,
                                                                          plat::CancellationToken token);
  // Named apart from the call without a key, while GetTokenAsync and GetNftListAsync use
  // overloads; the key comes after the token id and just before the cancellation token.
  [[nodiscard]] static plat::Task<kiv::TokenUrlReply> GetNftTokenUrlUsePkAsync(ENonFungibleTokenType tokenType,
                                                                               std::uint32_t tokenId,
                                                                               std::string privateKey,
                                                                               plat::CancellationToken token);
  // Goes to the cache although it has no cache kind, so it needs the cache to be bound.
  [[nodiscard]] static plat::Task<std::shared_ptr<NftUrlData>> GetChainTackleJsonAsync(ENonFungibleTokenType tokenType,
                                                                                       std::uint32_t tokenId,
                                                                                       plat::CancellationToken token);
  // The enum type of the argument chooses between tokens and NFTs. These calls throw when no cache
  // is bound, and IsServiceBound does not check for that, so clean-up code should run them before
  // the facade object is disposed.
  static void ClearCache(ETokenType tokenType);
  static void ClearCache(ENonFungibleTokenType tokenType);
  static void ClearAllCache();
  static void SetAllZeroCache();

  // --- the stored record, on the facade object (LocalUserWalletUtilStore.cpp) ---
  /// The stored record (a new empty one when nothing readable is stored).
  [[nodiscard]] SaveLocalWalletRecord LoadLocalWalletData() const;
  /// Writes the record through the wallet service; the store's success flag.
  bool SaveLocalWalletData(const SaveLocalWalletRecord& record);
  /// Deletes the stored record through the wallet service.
  bool DeleteLocalWalletData();
  // --- transaction hashes and the wallet history (WalletHistoryForwarders.cpp) ---
  /// Registers one hash with the game server; true after a success reply.
  [[nodiscard]] static plat::Task<bool> SendTransactionHashToServerAsync(std::string transactionHash,
                                                                         plat::CancellationToken token);
  [[nodiscard]] static plat::Task<std::vector<LocalUserWalletTransactionData>> LoadWalletTransactionDataListAsync(
      plat::CancellationToken token);
  [[nodiscard]] static plat::Task<std::vector<LocalUserWalletTransactionData>> LoadSpendingTransactionDataListAsync(
      plat::CancellationToken token);
  /// Deletes the history file; nothing while no wallet service is bound.
  [[nodiscard]] static plat::Task<> DeleteWalletTransactionDataAsync(plat::CancellationToken token);
  [[nodiscard]] static plat::Task<> ClearTransactionBacklog(plat::CancellationToken token);
  [[nodiscard]] static std::shared_ptr<WalletTransactionHistoryData> GetWalletTransactionHistoryData();

  // --- sends to other wallets (WalletSendsForwarders.cpp): the service's, unchanged ---
  [[nodiscard]] static plat::Task<kiv::TransactionFeeReply> GetSendNativeTokenTransactionFeeAsync(
      std::string amount, std::string to, plat::CancellationToken token);
  // Differs from the overload above by one more string, the key, which follows the receiver.
  // Leaving it out still compiles and selects the form without a key.
  [[nodiscard]] static plat::Task<kiv::TransactionFeeReply> GetSendNativeTokenTransactionFeeAsync(
      std::string amount, std::string to, std::string privateKey, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::SendTokenReply> SendNativeTokenToOtherWalletAsync(
      std::string amount, std::string to, LocalUserWalletRepository::Gas gas, plat::CancellationToken token);
  // Here the key comes before the receiver, the reverse of the fee call above. Both are strings,
  // so the compiler cannot notice them being swapped; check the order whenever a call is copied
  // from one to the other.
  [[nodiscard]] static plat::Task<kiv::SendTokenReply> SendNativeTokenToOtherWalletUsePkAsync(
      std::string amount, std::string privateKey, std::string to, LocalUserWalletRepository::Gas gas,
      plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::TransactionFeeReply> GetSendTokenTransactionFeeAsync(
      ETokenType tokenType, std::string amount, std::string to, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::TransactionFeeReply> GetSendTokenTransactionFeeAsync(
      ETokenType tokenType, std::string amount, std::string to, std::string privateKey, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::SendTokenReply> SendTokenToOtherWalletAsync(ETokenType tokenType,
                                                                                   std::string amount, std::string to,
                                                                                   LocalUserWalletRepository::Gas gas,
                                                                                   plat::CancellationToken token);
  // The key follows the gas here, not the receiver as in the fee call, and its presence is what
  // selects this overload.
  [[nodiscard]] static plat::Task<kiv::SendTokenReply> SendTokenToOtherWalletAsync(ETokenType tokenType,
                                                                                   std::string amount, std::string to,
                                                                                   LocalUserWalletRepository::Gas gas,
                                                                                   std::string privateKey,
                                                                                   plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::TransactionFeeReply> GetSendNftTransactionFeeAsync(
      ENonFungibleTokenType nftType, std::uint32_t tokenId, std::string to, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::TransactionFeeReply> GetSendNftTransactionFeeAsync(
      ENonFungibleTokenType nftType, std::uint32_t tokenId, std::string to, std::string privateKey,
      plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::SendTokenReply> SendNftToOtherWalletAsync(ENonFungibleTokenType nftType,
                                                                                 std::uint32_t tokenId, std::string to,
                                                                                 LocalUserWalletRepository::Gas gas,
                                                                                 plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::SendTokenReply> SendNftToOtherWalletAsync(ENonFungibleTokenType nftType,
                                                                                 std::uint32_t tokenId, std::string to,
                                                                                 LocalUserWalletRepository::Gas gas,
                                                                                 std::string privateKey,
                                                                                 plat::CancellationToken token);

  // --- deposits to and withdrawals from spending (WalletSpendingForwarders.cpp) ---
  [[nodiscard]] static plat::Task<SendSpendingTokenReply> SendTokenFromWalletToSpendingAsync(
      ETokenType tokenType, std::string amount, LocalUserWalletRepository::Gas gas, plat::CancellationToken token);
  // Has no token type, because the name fixes the token; the amount is text, as in the call above.
  [[nodiscard]] static plat::Task<SendSpendingTokenReply> SendNativeTokenFromWalletToSpendingAsync(
      std::string amount, LocalUserWalletRepository::Gas gas, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<SendSpendingTokenReply> SendNftFromWalletToSpendingAsync(
      ENonFungibleTokenType nftType, std::uint32_t tokenId, LocalUserWalletRepository::Gas gas,
      plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::TransactionFeeReply> GetTransferTokenToServerTransactionFeeAsync(
      ETokenType tokenType, std::string amount, plat::CancellationToken token);
  // The key directly follows the amount and both are strings, so swapped arguments would compile.
  [[nodiscard]] static plat::Task<kiv::TransactionFeeReply> GetTransferTokenToServerTransactionFeeAsync(
      ETokenType tokenType, std::string amount, std::string privateKey, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::TransactionFeeReply> GetTransferNftToServerTransactionFeeAsync(
      ENonFungibleTokenType nftType, std::uint32_t tokenId, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::TransactionFeeReply> GetTransferNftToServerTransactionFeeAsync(
      ENonFungibleTokenType nftType, std::uint32_t tokenId, std::string privateKey, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<PrepareSendTokenToWalletReply> PrepareSendTokenFromSpendingToWalletAsync(
      ETokenType tokenType, std::string amount, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<SendTokenToWalletReply> SendTokenFromSpendingToWalletAsync(
      ETokenType tokenType, std::string amount, plat::CancellationToken token);
  // Identifies the NFT by a 64-bit item id, while the calls that move an NFT out of the wallet
  // take a 32-bit token id. Passing one for the other compiles, so keep the two apart by name.
  [[nodiscard]] static plat::Task<PrepareSendNftToWalletReply> PrepareSendNftFromSpendingToWalletAsync(
      ENonFungibleTokenType nftType, std::uint64_t itemId, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<SendNftToWalletReply> SendNftFromSpendingToWalletAsync(ENonFungibleTokenType nftType,
                                                                                         std::uint64_t itemId,
                                                                                         plat::CancellationToken token);
  /// Runs the service's NT withdrawal preview and gives nothing back.
  [[nodiscard]] static plat::Task<> SendNativeTokenFromSpendingToWalletAsync(std::string amount,
                                                                             plat::CancellationToken token);

  // --- server-signed payments, swaps, allowances and the bridge (WalletExchangeForwarders.cpp) ---
  // PayAsync also queues a successful payment's hash, registers it and removes it once the
  // server answered; a failure there is logged and the payment's hash is returned.
  [[nodiscard]] static plat::Task<kiv::TransactionFeeReply> GetPayAsyncTransactionFeeAsync(
      PayRequest payRequest, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<SendSpendingTokenReply> PayAsync(PayRequest payRequest,
                                                                   LocalUserWalletRepository::Gas gas,
                                                                   plat::CancellationToken token);
  // Takes the key after the gas, as SendTokenToOtherWalletAsync does. The note above about queuing
  // the hash speaks of PayAsync.
  [[nodiscard]] static plat::Task<SendSpendingTokenReply> PayUsePkAsync(PayRequest payRequest,
                                                                        LocalUserWalletRepository::Gas gas,
                                                                        std::string privateKey,
                                                                        plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::SwapQuoteReply> GetSwapResultUseUniSwapV2Async(std::string sourceValue,
                                                                                      ETokenType sourceTokenType,
                                                                                      ETokenType destTokenType,
                                                                                      float slippage,
                                                                                      plat::CancellationToken token);
  // Compared with the V2 call, fee is inserted before slippage. Both are floats, so swapped values
  // compile, and the order is the same in SwapUseUniSwapV3Async.
  [[nodiscard]] static plat::Task<kiv::SwapQuoteReply> GetSwapResultUseUniSwapV3Async(std::string sourceValue,
                                                                                      ETokenType sourceTokenType,
                                                                                      ETokenType destTokenType,
                                                                                      float fee, float slippage,
                                                                                      plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::SwapReply> SwapUseUniSwapV2Async(std::string sourceValue,
                                                                        ETokenType sourceTokenType,
                                                                        ETokenType destTokenType, float slippage,
                                                                        plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::SwapReply> SwapUseUniSwapV3Async(std::string sourceValue,
                                                                        ETokenType sourceTokenType,
                                                                        ETokenType destTokenType, float fee,
                                                                        float slippage, plat::CancellationToken token);
  // The amount is a kiv::BigInteger, while the swap calls take text and the bridge a
  // plat::Decimal, so a value carried from one to another has to be converted first.
  [[nodiscard]] static plat::Task<bool> IsTokenApprovedUniSwapV2Async(ETokenType tokenType, kiv::BigInteger amount,
                                                                      plat::CancellationToken token);
  [[nodiscard]] static plat::Task<bool> IsTokenApprovedUniSwapV3Async(ETokenType tokenType, kiv::BigInteger amount,
                                                                      plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::ApproveReply> ApproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                                plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::ApproveReply> ApproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                                plat::CancellationToken token);
  // The overload with an explicit value; without that argument the call resolves to the shorter
  // form above, so dropping it changes the meaning and still compiles.
  [[nodiscard]] static plat::Task<kiv::ApproveReply> ApproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                                kiv::BigInteger value,
                                                                                plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::ApproveReply> ApproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                                kiv::BigInteger value,
                                                                                plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::ApproveReply> DisapproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                                   plat::CancellationToken token);
  [[nodiscard]] static plat::Task<kiv::ApproveReply> DisapproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                                   plat::CancellationToken token);
  // The chain id and the key are neighbouring strings, so mind their order. The overload further
  // down leaves the key out, and there the amount directly follows the chain id.
  [[nodiscard]] static plat::Task<kiv::BridgeFeeReply> GeBridgeEstimateGasAsync(std::string chainId,
                                                                                std::string privateKey,
                                                                                plat::Decimal ethAmount,
                                                                                plat::CancellationToken token);
  [[nodiscard]] static plat::Task<BridgeTokenReply> BridgeTokenToOtherWalletAsync(std::string chainId,
                                                                                  std::string privateKey,
                                                                                  plat::Decimal amountResult,
                                                                                  plat::CancellationToken token);
  /// The bridge with the stored wallet's own account: signed inside the wallet layer, so
  /// no private key passes through the caller.
  [[nodiscard]] static plat::Task<kiv::BridgeFeeReply> GeBridgeEstimateGasAsync(std::string chainId,
                                                                                plat::Decimal ethAmount,
                                                                                plat::CancellationToken token);
  // Selected by the absence of the key: a Decimal in second place means the stored wallet's
  // account.
  [[nodiscard]] static plat::Task<BridgeTokenReply> BridgeTokenToOtherWalletAsync(std::string chainId,
                                                                                  plat::Decimal amountResult,
                                                                                  plat::CancellationToken token);


  /// The bound wallet service (std::logic_error when none is bound or it has ended), and
  /// the same or null: for the facade's operations kept in files of their own.
  [[nodiscard]] static std::shared_ptr<LocalUserWalletController> RequireService();
  // May return null, so test the pointer and keep it for the whole use. Asking IsServiceBound
  // first and fetching afterwards leaves a gap in which the service can end.
  [[nodiscard]] static std::shared_ptr<LocalUserWalletController> FindService();

 private:
  // Not static, so it can reach the two members below, which the static calls cannot; those go
  // through the shared slots.
  [[nodiscard]] std::shared_ptr<LocalUserWalletController> BoundService() const;

  // The services given to this very object, which may differ from those in the slots once a later
  // facade object has bound its own. Set in the constructor and reset in Dispose.
  std::weak_ptr<LocalUserWalletController> boundController_;
  // Weak like the slot, so the facade object does not prolong the cache's life; lock it and test
  // the result before use.
  std::weak_ptr<LocalUserWalletCacheController> boundCache_;
};

}  // namespace nerolu
