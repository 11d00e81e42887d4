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
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

struct Tackle;
struct TackleBox;
struct Item;
struct SaveLocalWalletData;

/// The spending NFTs that may move to the wallet.
struct LocalUserWalletSpendingNftInfo {
  std::vector<std::shared_ptr<Tackle>> NftTackles;
  std::vector<std::shared_ptr<TackleBox>> NftTackleBoxes;
  std::vector<std::shared_ptr<Item>> NftSquids;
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
  /// Stores the phrase. Refuses (false) the build's offline test phrase, a phrase that is
  /// not a valid one, and writing over an inactive wallet's different phrase.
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
  static std::string& OfflineTestPhrase();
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
