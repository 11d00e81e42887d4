#pragma once
// UITackleDetailTestMainViewModel: the tackle detail page's view model offline. It loads no
// tackle and calls no service: the load takes the display mode and the tackle-box flag
// from the parameter, marks every method available (each with the same three-line
// message), puts the tackle on deck cell 1 and the market on NT; each preview allows its
// operation and each commit moves the page's own fields the way the server's answer would.
// It counts no analytics.

#include "game/pages/tackle/detail/UITackleDetailMainViewModel.h"

namespace nerolu {

class UITackleDetailTestMainViewModel final : public UITackleDetailMainViewModel {
 public:
  /// The retry token every offline power-up hands back.
  static constexpr const char* kOfflineRetryToken = "offline-retry-token";

  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetTackleMethodAvailabilitiesApiAsync(bool isForce, ::nerolu::TackleId id,
                                                       plat::CancellationToken token) override;
  plat::Task<> OnPrepareUpgradingTackleLevelApiAsync(::nerolu::TackleId id, plat::CancellationToken token) override;
  plat::Task<> OnUpgradeTackleLevelApiAsync(::nerolu::TackleId id, plat::CancellationToken token) override;
  plat::Task<> OnGetTackleDetailApiAsync(bool isForce, ::nerolu::TackleId id, plat::CancellationToken token) override;
  plat::Task<> OnGetDeckApiAsync(plat::CancellationToken token) override;
  plat::Task<> OnPrepareBoostingTackleLevelUpgradeAsync(::nerolu::TackleId id, plat::CancellationToken token) override;
  plat::Task<> OnBoostTackleLevelUpgradeApiAsync(::nerolu::TackleId id, plat::CancellationToken token) override;
  plat::Task<> OnGetMarketInfoApiAsync(plat::CancellationToken token) override;
  plat::Task<> OnPrepareListingTackleApiAsync(::nerolu::TackleId id, std::string price,
                                              plat::CancellationToken token) override;
  plat::Task<> OnListTackleApiAsync(::nerolu::TackleId id, std::string price, plat::CancellationToken token) override;
  plat::Task<> OnCancelListingTackleApiAsync(::nerolu::TackleId id, plat::CancellationToken token) override;
  plat::Task<> OnConsumeRemainingPointApiAsync(::nerolu::TackleId id, std::shared_ptr<ConsumeRemainingPointInput> points,
                                               plat::CancellationToken token) override;
  plat::Task<> OnPrepareUnlockingTackleSkillApiAsync(::nerolu::TackleId id, plat::CancellationToken token) override;
  plat::Task<> OnUnlockTackleSkillApiAsync(::nerolu::TackleId id, plat::CancellationToken token) override;
  plat::Task<> OnPreparePowerUpSkillApiAsync(::nerolu::TackleId id, plat::CancellationToken token) override;
  plat::Task<> OnPowerUpSkillApiAsync(::nerolu::TackleId id, std::optional<std::string> retryToken,
                                      plat::CancellationToken token) override;
  plat::Task<> OnGetHeaderInfoApiAsync(plat::CancellationToken token) override;
};

}  // namespace nerolu
