#pragma once
// LocalUserWalletRepository: the wallet's tables and its work with the chain controllers
// and the game server. The load selects the chain of config "Chain", points the RPC client
// at the relay of config "RarozeVovovuRovIre" (with the game's headers only when the relay
// is the game server itself: same scheme, host and port), learns the game's contracts
// (skipping kinds it does not know), resolves the supported rows' contracts and registers
// the wallet address when the server holds none.
//
// A stored phrase is never deleted by the load: when the flag WalletCreateOrImport is not
// set the wallet is marked inactive (no address, no wallet) until the player confirms what
// to do with it. LocalUserWalletOfflineRepository only builds the tables and touches
// neither the chain nor the server.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/chain/EvmChainResults.h"
#include "framework/chain/accounts/EvmAccount.h"
#include "game/wallet/cache/LocalUserWalletCacheController.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/chain/PayRequest.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

struct Tackle;
struct TackleBox;
struct Item;
struct SaveLocalWalletData;
struct LocalUserWalletTransactionData;
struct WalletTransactionHistoryData;

/// The spending NFTs that may move to the wallet.
struct LocalUserWalletSpendingNftInfo {
  std::vector<std::shared_ptr<Tackle>> NftTackles;
  std::vector<std::shared_ptr<TackleBox>> NftTackleBoxes;
  std::vector<std::shared_ptr<Item>> NftSquids;
};

struct PrepareRequestingTransferringFungibleTokenResult;
struct PrepareRequestingTransferringNonFungibleTokenResult;
struct RequestTransferringFungibleTokenResult;
struct RequestTransferringNonFungibleTokenResult;

enum class PrepareSendSpendingToWalletResult : std::int32_t { Success = 0, Fail = 1 };
enum class SendSpendingToWalletResult : std::int32_t { Success = 0, Fail = 1 };

/// A withdrawal preview or request: the server's record and the result value.
struct PrepareSendTokenToWalletReply {
  std::shared_ptr<PrepareRequestingTransferringFungibleTokenResult> Record;
  PrepareSendSpendingToWalletResult Result = PrepareSendSpendingToWalletResult::Fail;
};
struct PrepareSendNftToWalletReply {
  std::shared_ptr<PrepareRequestingTransferringNonFungibleTokenResult> Record;
  PrepareSendSpendingToWalletResult Result = PrepareSendSpendingToWalletResult::Fail;
};
struct SendTokenToWalletReply {
  std::shared_ptr<RequestTransferringFungibleTokenResult> Record;
  SendSpendingToWalletResult Result = SendSpendingToWalletResult::Fail;
};
struct SendNftToWalletReply {
  std::shared_ptr<RequestTransferringNonFungibleTokenResult> Record;
  SendSpendingToWalletResult Result = SendSpendingToWalletResult::Fail;
};

enum class BridgeTokenResult : std::int32_t { Success = 0, Failed = 1 };
/// A bridge deposit: (transaction hash, result, the chain's error text).
struct BridgeTokenReply {
  std::string TransactionHash;
  BridgeTokenResult Result = BridgeTokenResult::Failed;
  std::string ErrorMessage;
};

/// (phrase, result, error text) of a new phrase.
using CreatePhraseReply = kiv::CreateSecretRecoveryPhraseReply;

class LocalUserWalletRepository {
 public:
  LocalUserWalletRepository(std::shared_ptr<kiv::EvmChainController> evmChainController,
                            std::shared_ptr<EvmProjectChainController> evmProjectChainController);
  virtual ~LocalUserWalletRepository() = default;

  /// Online or offline by Kiv::IsOnline.
  [[nodiscard]] static std::shared_ptr<LocalUserWalletRepository> Create(
      std::shared_ptr<kiv::EvmChainController> evmChainController,
      std::shared_ptr<EvmProjectChainController> evmProjectChainController);

  [[nodiscard]] virtual plat::Task<> LoadAsync(std::shared_ptr<const LocalUserWalletSettings> settings,
                                               plat::CancellationToken token);
  [[nodiscard]] virtual CreatePhraseReply CreateSecretRecoveryPhrase();
  [[nodiscard]] virtual bool IsOffline() const noexcept { return false; }

  // --- tables ---
  const std::map<EClientContractKind, EContractKind> ContractClinentServerMappingMap;
  [[nodiscard]] SupportTokenMap& GetSupportTokenDataMap() noexcept { return supportTokenMap_; }
  [[nodiscard]] SupportNftMap& GetSupportNftDataMap() noexcept { return supportNftMap_; }
  [[nodiscard]] const std::optional<ContractDataMap>& GetContractDataMap() const noexcept { return contractDataMap_; }
  /// The unit name under Kiv::H of the text, or the text itself.
  [[nodiscard]] std::string GetTokenUnitName(std::string_view unitName) const;
  /// Replaces the unit-name table (name -> display unit) until the settings are read again.
  void SetTokenUnitNames(const std::map<std::string, std::string>& unitNames);
  /// The row of the type; std::out_of_range when the settings have none.
  [[nodiscard]] const LocalUserWalletSupportTokenData& TokenRow(ETokenType type) const;
  [[nodiscard]] const LocalUserWalletSupportNftData& NftRow(ENonFungibleTokenType type) const;
  /// The address and ABI of a server kind ("" when the server reported none or offline).
  [[nodiscard]] std::string GetContractAddress(EContractKind kind) const;
  [[nodiscard]] std::string GetContractAbi(EContractKind kind) const;
  [[nodiscard]] std::shared_ptr<const LocalUserWalletSettings> Settings() const noexcept { return settings_; }
  /// Builds the token tables from the settings (std::invalid_argument for a type listed twice).
  void InitCommon(std::shared_ptr<const LocalUserWalletSettings> settings);
  /// Fills ContractDataMap from the server's contracts; unknown kinds are skipped with a
  /// warning, a kind listed twice throws std::invalid_argument.
  void FillContractDataMap(const std::vector<LocalUserWalletSupportContractData>& contracts);
  /// Resolves the rows' contracts; a row whose mapped server contract is missing throws
  /// std::out_of_range.
  void ResolveContracts();

  // --- the stored wallet ---
  /// The stored phrase while the wallet is active (null otherwise).
  [[nodiscard]] std::optional<std::string> LoadSecretRecoveryPhrase() const;
  /// The address of the stored phrase: null without a phrase (or while inactive), "" for
  /// one that does not derive.
  [[nodiscard]] std::optional<std::string> LocalWalletAddress() const;
  [[nodiscard]] bool IsWalletInactive() const noexcept { return walletInactive_; }
  /// Where the load reads the flag WalletCreateOrImport (KivFlag by default).
  void SetCreateOrImportFlagSource(std::function<bool()> source) { createOrImportFlag_ = std::move(source); }
  /// The player confirmed the stored phrase: the wallet is active again.
  void ReactivateWallet() noexcept { walletInactive_ = false; }
  /// Whether SaveSecretRecoveryPhrase takes this phrase as a phrase: 12, 15, 18, 21 or 24
  /// words of the English list whose checksum matches, read in any case and with any
  /// blanks between and around the words, and not the build's offline test phrase. The
  /// import checks ask it, so they refuse exactly what the store would. What the device
  /// holds (an unreadable entry, an inactive wallet's other phrase) is not looked at.
  [[nodiscard]] static bool IsStorableSecretRecoveryPhrase(std::string_view phrase);
  /// Stores the phrase, as its words in lower case joined by single spaces (whatever case
  /// and blanks were typed). Refuses (false) a phrase IsStorableSecretRecoveryPhrase
  /// refuses, and writing over an inactive wallet's different phrase.
  bool SaveSecretRecoveryPhrase(const std::string& phrase);
  [[nodiscard]] kiv::ConvertToPrivateKeyReply ConvertSecretRecoveryPhraseToPrivateKey(std::string_view phrase) const;
  [[nodiscard]] kiv::ConvertToWalletAddressReply ConvertSecretRecoveryPhraseToWalletAddress(std::string_view phrase) const;
  [[nodiscard]] std::string ConvertPrivateKeyToWalletAddress(std::string_view privateKey) const;
  /// The stored phrase's account; std::logic_error without a wallet.
  [[nodiscard]] kiv::EvmAccountPtr GetAccount() const;
  /// The account of `phrase` on the current chain (the chain client's error when it does not derive).
  [[nodiscard]] kiv::EvmAccountPtr GetAccount(std::string_view phrase) const;
  /// Writes the stored record: a phrase as SaveSecretRecoveryPhrase does, an empty or null
  /// one as the player's clear (the wallet is active again). False when refused or not written.
  bool SaveLocalWalletData(const nerolu::SaveLocalWalletData& record);
  /// Deletes the stored record; afterwards there is no wallet (and none inactive).
  bool DeleteLocalWalletData();

  // --- the server's view of the wallet ---
  [[nodiscard]] plat::Task<> SaveWalletAddressToGameServerAsync(plat::CancellationToken token);
  [[nodiscard]] plat::Task<bool> IsWalletAddressSavedToGameServerAsync(plat::CancellationToken token);
  [[nodiscard]] plat::Task<std::optional<std::string>> GetSavedServerWalletAddressAsync(plat::CancellationToken token);
  [[nodiscard]] const std::optional<std::string>& MailAddress() const noexcept { return mailAddress_; }

  // --- balances, NFTs, metadata ---
  [[nodiscard]] plat::Task<WalletBalance> GetNativeTokenAsync(plat::CancellationToken token);
  [[nodiscard]] plat::Task<WalletBalance> GetNativeTokenWithChainIdAsync(std::string chainId, plat::CancellationToken token);
  [[nodiscard]] plat::Task<WalletBalance> GetNativeTokenUsePkAsync(std::string privateKey, plat::CancellationToken token);
  [[nodiscard]] plat::Task<WalletBalance> GetTokenAsync(ETokenType tokenType, plat::CancellationToken token);
  [[nodiscard]] plat::Task<WalletBalance> GetTokenAsync(ETokenType tokenType, std::string privateKey,
                                                        plat::CancellationToken token);
  [[nodiscard]] plat::Task<std::shared_ptr<NftTokenIdList>> GetNftListAsync(ENonFungibleTokenType tokenType,
                                                                           plat::CancellationToken token);
  [[nodiscard]] plat::Task<std::shared_ptr<NftTokenIdList>> GetNftListUsePkAsync(ENonFungibleTokenType tokenType,
                                                                                std::string privateKey,
                                                                                plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TokenUrlReply> GetNftTokenUrlAsync(ENonFungibleTokenType tokenType, std::uint32_t tokenId,
                                                                   plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TokenUrlReply> GetNftTokenUrlUsePkAsync(ENonFungibleTokenType tokenType,
                                                                        std::uint32_t tokenId, std::string privateKey,
                                                                        plat::CancellationToken token);
  /// The game server's metadata URL of a token, or null for a type without one.
  [[nodiscard]] std::optional<std::string> GetChainNftJsonURL(ENonFungibleTokenType tokenType, std::uint32_t tokenId) const;
  [[nodiscard]] bool IsMainNet() const;
  [[nodiscard]] plat::Decimal ConvertTokenToDisplayValue(ETokenType tokenType, const plat::Decimal& value) const;
  [[nodiscard]] std::pair<plat::Decimal, plat::Decimal> ConvertTokenToDisplayValueDecimalPlacesOnly(
      ETokenType tokenType, const plat::Decimal& value) const;

  // --- spending ---
  [[nodiscard]] plat::Task<LocalUserWalletSpendingInfo> LoadSpendingBalance(plat::CancellationToken token);
  [[nodiscard]] plat::Task<LocalUserWalletSpendingNftInfo> LoadSpendingNftAsync(plat::CancellationToken token);

  // --- transaction hashes and the wallet history (LocalUserWalletRepositoryHistory.cpp) ---
  // The history file and the hash queue each have one writer at a time (a process-wide
  // async lock per file), so two changes that overlap never lose one another.
  /// Registers one hash with the game server. True after a success reply; false when the
  /// call failed or the server answered an error (logged; the caller keeps the hash).
  [[nodiscard]] plat::Task<bool> SendTransactionHashToServerAsync(std::string transactionHash, plat::CancellationToken token);
  /// Flushes the queue of unregistered hashes, oldest first, re-reading it before each:
  /// a text that is a number of zero or less is dropped unreported, a registered hash is
  /// removed, and the first hash that could not be registered ends the flush and stays
  /// first for the next one. Only cancellation and a failing local record raise.
  [[nodiscard]] plat::Task<> SendTransactionHashToServerAsync(plat::CancellationToken token);
  /// Puts the entry first in the history, or, when an entry has its hash, gives that one
  /// the new entry's status only.
  [[nodiscard]] plat::Task<> SaveWalletTransactionDataAsync(LocalUserWalletTransactionData entry,
                                                            plat::CancellationToken token);
  /// Sets the status of the first entry with the hash; writes nothing when there is none.
  [[nodiscard]] plat::Task<> SaveWalletTransactionDataStatusAsync(std::string transactionHash,
                                                                  kiv::WalletTransactionStatus status,
                                                                  plat::CancellationToken token);
  /// The chain status of a hash for the stored phrase's account (Error with the text when
  /// the read failed).
  [[nodiscard]] plat::Task<kiv::TransactionStatusReply> GetTransactionStatusAsync(std::string transactionHash,
                                                                                  plat::CancellationToken token);
  /// The stored history, newest first (empty without a file).
  [[nodiscard]] plat::Task<std::vector<LocalUserWalletTransactionData>> LoadWalletTransactionDataListAsync(
      plat::CancellationToken token);
  /// The game server's spending history as entries, in the server's order.
  [[nodiscard]] plat::Task<std::vector<LocalUserWalletTransactionData>> LoadSpendingTransactionDataListAsync(
      plat::CancellationToken token);
  [[nodiscard]] plat::Task<> DeleteWalletTransactionDataAsync(plat::CancellationToken token);
  /// Re-sends the stuck transactions of the phrase's account.
  [[nodiscard]] plat::Task<> ClearTransactionBacklog(std::string secretRecoveryPhrase, plat::CancellationToken token);
  /// The history record held in the data-model container (a new empty one is placed there
  /// when none is held).
  [[nodiscard]] static std::shared_ptr<WalletTransactionHistoryData> GetWalletTransactionHistoryData();
  /// The held history's entries still to be polled (Pending, or Error: a failed status read
  /// is asked again) as (hash, chain id), a copy that a save during a wait cannot move.
  [[nodiscard]] static std::vector<std::pair<std::string, std::string>> PendingTransactions();

  // --- sends to other wallets (LocalUserWalletRepositorySends.cpp) ---
  // The phrase forms sign with the stored phrase's account, the UsePk forms with the given
  // key's. A successful send records a WalletToWallet entry with the signer's address; a
  // failure in that bookkeeping is logged and the send's hash is returned all the same.
  // A token type outside NT, UT, GT and USDC fails with a text, touching nothing.
  using Gas = std::optional<kiv::BigInteger>;
  /// Saves a history entry after a transaction went out: a failure is logged, never
  /// raised, so the caller still gets the transaction's hash.
  [[nodiscard]] plat::Task<> SaveEntryAfterSendAsync(LocalUserWalletTransactionData entry, plat::CancellationToken token);
  /// The stored phrase; std::logic_error without a wallet.
  [[nodiscard]] std::string RequireStoredPhrase() const;
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetSendNativeTokenTransactionFeeAsync(std::string amount, std::string to,
                                                                                          plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetSendNativeTokenTransactionFeeUsePkAsync(
      std::string amount, std::string to, std::string privateKey, plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SendTokenReply> SendNativeTokenToOtherWalletAsync(std::string amount, std::string to, Gas gas,
                                                                                plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SendTokenReply> SendNativeTokenToOtherWalletAsync(std::string amount, std::string to, Gas gas,
                                                                                std::string privateKey,
                                                                                plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetSendTokenTransactionFeeAsync(ETokenType tokenType, std::string amount,
                                                                                    std::string to,
                                                                                    plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetSendTokenTransactionFeeUsePkAsync(ETokenType tokenType,
                                                                                         std::string amount, std::string to,
                                                                                         std::string privateKey,
                                                                                         plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SendTokenReply> SendTokenToOtherWalletAsync(ETokenType tokenType, std::string amount,
                                                                          std::string to, Gas gas,
                                                                          plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SendTokenReply> SendTokenToOtherWalletUsePkAsync(ETokenType tokenType, std::string amount,
                                                                               std::string to, Gas gas,
                                                                               std::string privateKey,
                                                                               plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetSendNftTransactionFeeAsync(ENonFungibleTokenType nftType,
                                                                                  std::uint32_t tokenId, std::string to,
                                                                                  plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetSendNftGasFeeUsePkAsync(ENonFungibleTokenType nftType,
                                                                               std::uint32_t tokenId, std::string to,
                                                                               std::string privateKey,
                                                                               plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SendTokenReply> SendNftToOtherWalletAsync(ENonFungibleTokenType nftType,
                                                                        std::uint32_t tokenId, std::string to, Gas gas,
                                                                        plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SendTokenReply> SendNftToOtherWalletUsePkAsync(ENonFungibleTokenType nftType,
                                                                             std::uint32_t tokenId, std::string to, Gas gas,
                                                                             std::string privateKey,
                                                                             plat::CancellationToken token);

  // --- deposits to and withdrawals from spending (LocalUserWalletRepositorySpending.cpp) ---
  // A successful deposit queues its hash, flushes the queue and records a WalletToSpending
  // entry (an NFT without metadata with an empty id and image); a failure in that
  // bookkeeping is logged and the deposit's hash is returned all the same. USDC and NUM
  // fail with a text, touching nothing.
  [[nodiscard]] plat::Task<SendSpendingTokenReply> SendTokenFromWalletToSpendingAsync(ETokenType tokenType,
                                                                                     std::string amount, Gas gas,
                                                                                     plat::CancellationToken token);
  [[nodiscard]] plat::Task<SendSpendingTokenReply> SendNativeTokenFromWalletToSpendingAsync(std::string amount, Gas gas,
                                                                                           plat::CancellationToken token);
  [[nodiscard]] plat::Task<SendSpendingTokenReply> SendNftFromWalletToSpendingAsync(ENonFungibleTokenType nftType,
                                                                                   std::uint32_t tokenId, Gas gas,
                                                                                   plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetTransferTokenToServerTransactionFeeAsync(
      ETokenType tokenType, std::string amount, plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetTransferTokenToServerTransactionFeeAsync(
      ETokenType tokenType, std::string amount, std::string privateKey, plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetTransferNftToServerTransactionFeeAsync(
      ENonFungibleTokenType nftType, std::uint32_t tokenId, plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetTransferNftToServerTransactionFeeAsync(
      ENonFungibleTokenType nftType, std::uint32_t tokenId, std::string privateKey, plat::CancellationToken token);
  [[nodiscard]] plat::Task<PrepareSendTokenToWalletReply> PrepareSendTokenFromSpendingToWalletAsync(
      ETokenType tokenType, std::string amount, plat::CancellationToken token);
  [[nodiscard]] plat::Task<SendTokenToWalletReply> SendTokenFromSpendingToWalletAsync(ETokenType tokenType,
                                                                                     std::string amount,
                                                                                     plat::CancellationToken token);
  [[nodiscard]] plat::Task<PrepareSendNftToWalletReply> PrepareSendNftFromSpendingToWalletAsync(
      ENonFungibleTokenType nftType, std::uint64_t itemId, plat::CancellationToken token);
  [[nodiscard]] plat::Task<SendNftToWalletReply> SendNftFromSpendingToWalletAsync(ENonFungibleTokenType nftType,
                                                                                 std::uint64_t itemId,
                                                                                 plat::CancellationToken token);

  // --- server-signed payments, swaps, allowances and the bridge (LocalUserWalletRepositoryExchange.cpp) ---
  // Payments go to the server's contract of the request's kind (std::out_of_range without
  // one) and keep no hash here (the facade registers it). A swap between one type on both
  // sides fails with "same kind token swap is not supported." before any chain access.
  // Allowance checks take the amount the router must be able to spend. The bridge entry
  // starts Pending and is followed on its own chain; it names the signer on both sides
  // (the deposit credits the sender's own address).
  [[nodiscard]] plat::Task<kiv::TransactionFeeReply> GetPayAsyncTransactionFeeAsync(PayRequest payRequest,
                                                                                    plat::CancellationToken token);
  [[nodiscard]] plat::Task<SendSpendingTokenReply> PayAsync(PayRequest payRequest, LocalUserWalletRepository::Gas gas,
                                                            plat::CancellationToken token);
  [[nodiscard]] plat::Task<SendSpendingTokenReply> PayUsePkAsync(PayRequest payRequest,
                                                                 LocalUserWalletRepository::Gas gas,
                                                                 std::string privateKey, plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SwapQuoteReply> GetSwapResultUseUniSwapV2Async(std::string sourceValue,
                                                                               ETokenType sourceTokenType,
                                                                               ETokenType destTokenType, float slippage,
                                                                               plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SwapQuoteReply> GetSwapResultUseUniSwapV3Async(std::string sourceValue,
                                                                               ETokenType sourceTokenType,
                                                                               ETokenType destTokenType, float fee,
                                                                               float slippage,
                                                                               plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SwapReply> SwapUseUniSwapV2Async(std::string sourceValue, ETokenType sourceTokenType,
                                                                 ETokenType destTokenType, float slippage,
                                                                 plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SwapReply> SwapUseUniSwapV3Async(std::string sourceValue, ETokenType sourceTokenType,
                                                                 ETokenType destTokenType, float fee, float slippage,
                                                                 plat::CancellationToken token);
  [[nodiscard]] plat::Task<bool> IsTokenApprovedUniSwapV2Async(ETokenType tokenType, kiv::BigInteger amount,
                                                               plat::CancellationToken token);
  [[nodiscard]] plat::Task<bool> IsTokenApprovedUniSwapV3Async(ETokenType tokenType, kiv::BigInteger amount,
                                                               plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::ApproveReply> ApproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                         plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::ApproveReply> ApproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                         plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::ApproveReply> ApproveTokenUniSwapV2Async(ETokenType tokenType, kiv::BigInteger value,
                                                                         plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::ApproveReply> ApproveTokenUniSwapV3Async(ETokenType tokenType, kiv::BigInteger value,
                                                                         plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::ApproveReply> DisapproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                            plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::ApproveReply> DisapproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                            plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::BridgeFeeReply> GeBridgeEstimateGasAsync(std::string chainId, std::string privateKey,
                                                                         plat::Decimal ethAmount,
                                                                         plat::CancellationToken token);
  [[nodiscard]] plat::Task<BridgeTokenReply> BridgeNativeTokenAsync(std::string chainId, std::string privateKey,
                                                                    plat::Decimal amountResult,
                                                                    plat::CancellationToken token);
  /// The same with the stored wallet's own account: its key is derived here from the stored
  /// phrase and wiped once the chain call has it, so no caller ever holds it. Without a
  /// stored phrase (or one that derives no key) they fail with a text, touching no chain.
  [[nodiscard]] plat::Task<kiv::BridgeFeeReply> GeBridgeEstimateGasAsync(std::string chainId, plat::Decimal ethAmount,
                                                                         plat::CancellationToken token);
  [[nodiscard]] plat::Task<BridgeTokenReply> BridgeNativeTokenAsync(std::string chainId, plat::Decimal amountResult,
                                                                    plat::CancellationToken token);
  /// The chain status of a hash on the chain with that id ("" or the current chain's: as above).
  [[nodiscard]] plat::Task<kiv::TransactionStatusReply> GetTransactionStatusAsync(std::string transactionHash,
                                                                                  std::string chainId,
                                                                                  plat::CancellationToken token);


  [[nodiscard]] const std::shared_ptr<kiv::EvmChainController>& EvmChainController() const noexcept {
    return evmChainController_;
  }
  [[nodiscard]] const std::shared_ptr<EvmProjectChainController>& ProjectChainController() const noexcept {
    return evmProjectChainController_;
  }

  /// Whether `url` may carry the game's access token: the same scheme, host and port as
  /// `gameServerUrl` (never when that is empty).
  [[nodiscard]] static bool IsGameServerOrigin(std::string_view url, std::string_view gameServerUrl);
  /// Whether a metadata URL may be fetched: https, or http on the loopback address.
  [[nodiscard]] static bool IsFetchableMetadataUrl(std::string_view url);

 protected:
  /// The phrase that the offline repository hands out (test builds only; empty otherwise).
  [[nodiscard]] const LocalUserWalletSupportContractData& PayContract(EContractKind kind) const;
  [[nodiscard]] plat::Task<kiv::SwapQuoteReply> QuoteAsync(bool v3, std::string sourceValue, ETokenType source,
                                                           ETokenType dest, float fee, float slippage,
                                                           plat::CancellationToken token);
  [[nodiscard]] plat::Task<kiv::SwapReply> SwapAsync(bool v3, std::string sourceValue, ETokenType source,
                                                     ETokenType dest, float fee, float slippage,
                                                     plat::CancellationToken token);

  static std::string& OfflineTestPhrase();
  /// IsStorableSecretRecoveryPhrase of a phrase already in its stored form.
  [[nodiscard]] static bool IsStorableNormalizedPhrase(const std::string& phrase);
  friend struct LocalUserWalletTestPhrase;

  std::shared_ptr<kiv::EvmChainController> evmChainController_;
  std::shared_ptr<EvmProjectChainController> evmProjectChainController_;
  std::shared_ptr<const LocalUserWalletSettings> settings_;
  SupportTokenMap supportTokenMap_;
  SupportNftMap supportNftMap_;
  std::map<std::int64_t, std::string> tokenUnitNameDictionary_;
  std::optional<ContractDataMap> contractDataMap_;
  std::optional<std::string> mailAddress_;
  bool walletInactive_ = false;
  std::function<bool()> createOrImportFlag_;
};

class LocalUserWalletOfflineRepository final : public LocalUserWalletRepository {
 public:
  using LocalUserWalletRepository::LocalUserWalletRepository;
  plat::Task<> LoadAsync(std::shared_ptr<const LocalUserWalletSettings> settings, plat::CancellationToken token) override;
  CreatePhraseReply CreateSecretRecoveryPhrase() override;
  [[nodiscard]] bool IsOffline() const noexcept override { return true; }
};

/// Installs the offline repository's test phrase (tests only; a wallet is never saved from it).
struct LocalUserWalletTestPhrase {
  static void Install(std::string phrase) { LocalUserWalletRepository::OfflineTestPhrase() = std::move(phrase); }
};

}  // namespace nerolu
