#pragma once
// Versions and features: the server's application and asset versions, the switched-on
// feature names, land images and the native token's dollar rate, read once and held until
// a forced read or a cleared cache. VersionInfoUtil is the static facade the pages ask;
// it answers false (or a rate of 0) while no service is bound or nothing is loaded.

#include <memory>
#include <string_view>

#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/ReadTask.h"
#include "game/protocol/AccountRecords.h"
#include "platform/di/Container.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

struct VersionInfoEntity {
  std::shared_ptr<GetVersionApiResult> VersionInfo;
  VersionInfoEntity() = default;
  explicit VersionInfoEntity(std::shared_ptr<GetVersionApiResult> record) noexcept : VersionInfo(std::move(record)) {}
  /// True when the information is held and has its versions record.
  [[nodiscard]] bool IsEnable() const noexcept { return VersionInfo && VersionInfo->versions; }
};

class VersionInfoRepository {
 public:
  /// With `isDisableFatalError` a failed transfer ends the request at once, without the
  /// sender's fatal handling.
  [[nodiscard]] plat::Task<std::shared_ptr<GetVersionApiResult>> GetVersionAsync(bool isDisableFatalError,
                                                                                 plat::CancellationToken token) const;
};

class VersionInfoDomain {
 public:
  [[nodiscard]] const ::nerolu::VersionInfoEntity& VersionInfoEntity() const noexcept { return versionInfoEntity_; }
  plat::Task<> LoadVersionInfoAsync(bool isDisableFatalError, plat::CancellationToken token);
  void SetVersionInfo(std::shared_ptr<GetVersionApiResult> result) {
    versionInfoEntity_ = ::nerolu::VersionInfoEntity(std::move(result));
  }

 private:
  VersionInfoRepository versionInfoRepository_;
  ::nerolu::VersionInfoEntity versionInfoEntity_;
};

/// The feature names the game looks for.
struct VersionFeature {
  static constexpr std::string_view ServiceClosed = "service_closed";
  static constexpr std::string_view WalletSwap = "wallet_swap";
  static constexpr std::string_view InAppMarket = "in_app_market";
  static constexpr std::string_view Tutorial = "tutorial";
  static constexpr std::string_view Community = "community";
  static constexpr std::string_view MintDsr = "mint_dsr";
  static constexpr std::string_view WalletBridge = "wallet_bridge";
  static constexpr std::string_view BuyZavoButton = "buy_zavo_button";
  static constexpr std::string_view Chat = "chat";
  static constexpr std::string_view Recycle = "recycle";
  static constexpr std::string_view ResultShareBalloon = "result_share_balloon";
  static constexpr std::string_view Wallet = "wallet";
  static constexpr std::string_view DisableWalletCreation = "disable_wallet_creation";
  static constexpr std::string_view ShowInAppMarket = "show_in_app_market";
  static constexpr std::string_view DisableWithdrawNft = "disable_withdraw_nft";
  static constexpr std::string_view DisableDepositNft = "disable_deposit_nft";
  static constexpr std::string_view DisableWithdrawFt = "disable_withdraw_ft";
  static constexpr std::string_view DisableDepositFt = "disable_deposit_ft";
  static constexpr std::string_view DisableGetEthButton = "disable_get_eth_button";
  static constexpr std::string_view DisableInvitation = "disable_invitation";
  static constexpr std::string_view BeginnersGuide = "beginners_guide";
  static constexpr std::string_view News = "news";
};

// The named checks, each HasFeature of one name (service and facade alike).
#define NEROLU_VERSION_FEATURE_CHECKS(X)                     \
  X(IsServiceEndModeFeatureEnabled, ServiceClosed)           \
  X(IsWalletSwapEnable, WalletSwap)                          \
  X(IsInAppMarketEnable, InAppMarket)                        \
  X(IsTutorialEnable, Tutorial)                              \
  X(IsCommunityEnable, Community)                            \
  X(IsMintDsrEnable, MintDsr)                                \
  X(IsWalletBridgeEnable, WalletBridge)                      \
  X(IsBuyZavoButtonEnable, BuyZavoButton)                    \
  X(IsChatButtonEnable, Chat)                                \
  X(IsRecycleEnable, Recycle)                                \
  X(IsResultShareBalloonEnable, ResultShareBalloon)          \
  X(IsWalletEnable, Wallet)                                  \
  X(IsWalletCreationDisabled, DisableWalletCreation)         \
  X(IsShowInAppMarket, ShowInAppMarket)                      \
  X(IsWithdrawNftDisabled, DisableWithdrawNft)               \
  X(IsDepositNftDisabled, DisableDepositNft)                 \
  X(IsWithdrawFtDisabled, DisableWithdrawFt)                 \
  X(IsDepositFtDisabled, DisableDepositFt)                   \
  X(IsGetEthButtonDisabled, DisableGetEthButton)             \
  X(IsInvitationDisabled, DisableInvitation)                 \
  X(IsBeginnersGuideEnable, BeginnersGuide)                  \
  X(IsNewsButtonEnable, News)

class VersionInfoService : public DomainServiceBase {
 public:
  explicit VersionInfoService(plat::di::IObjectResolver* lifetimeScope = nullptr) : DomainServiceBase(lifetimeScope) {}

  /// Loads when `isForce` or when nothing is cached, passing `isDisableFatalError` on;
  /// otherwise answers from the held entity. A load with fatal errors disabled whose
  /// request failed completes with the entity held before, and the cache stays unset.
  [[nodiscard]] ReadTask<VersionInfoEntity> GetVersionInfoAsync(bool isDisableFatalError, bool isForce,
                                                                plat::CancellationToken token = {});
  void ClearCache() noexcept { isCached_ = false; }
  [[nodiscard]] bool IsCached() const noexcept { return isCached_; }
  [[nodiscard]] const std::shared_ptr<VersionInfoDomain>& Domain() const noexcept { return versionInfoDomain_; }

  /// Whether the held feature list holds exactly this name (case-sensitive).
  [[nodiscard]] bool HasFeature(std::string_view featureName) const noexcept;
  [[nodiscard]] bool IsServiceEndMode() const noexcept;
#define NEROLU_DECLARE_CHECK(Check, Name) \
  [[nodiscard]] bool Check() const noexcept { return HasFeature(VersionFeature::Name); }
  NEROLU_VERSION_FEATURE_CHECKS(NEROLU_DECLARE_CHECK)
#undef NEROLU_DECLARE_CHECK
  /// The native token's dollar rate; 0 when nothing (or no rate) is held or the text is not a number.
  [[nodiscard]] plat::Decimal GetEthUsdRate() const noexcept;

 private:
  plat::Task<VersionInfoEntity> LoadAsync(bool isDisableFatalError, plat::CancellationToken token);

  std::shared_ptr<VersionInfoDomain> versionInfoDomain_ = std::make_shared<VersionInfoDomain>();
  bool isCached_ = false;
};

/// The static facade: bound by its construction (the root scope makes it at once), unbound
/// by Dispose or when the service is gone.
class VersionInfoUtil final : public plat::IDisposable {
 public:
  explicit VersionInfoUtil(const std::shared_ptr<VersionInfoService>& versionInfoService);
  ~VersionInfoUtil() override;
  VersionInfoUtil(const VersionInfoUtil&) = delete;
  VersionInfoUtil& operator=(const VersionInfoUtil&) = delete;
  void Dispose() override;

  static void ClearCache() noexcept;
  [[nodiscard]] static bool IsServiceEndMode() noexcept;
#define NEROLU_DECLARE_STATIC_CHECK(Check, Name) [[nodiscard]] static bool Check() noexcept;
  NEROLU_VERSION_FEATURE_CHECKS(NEROLU_DECLARE_STATIC_CHECK)
#undef NEROLU_DECLARE_STATIC_CHECK
  [[nodiscard]] static plat::Decimal GetEthUsdRate() noexcept;
};

}  // namespace nerolu
