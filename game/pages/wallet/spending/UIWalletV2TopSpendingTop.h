#pragma once
// UIWalletV2TopSpendingTop: the wallet page's spending tab: the spending token rows (never
// NT) and NFT pull-downs behind the token/NFT switch, the spending transfer history below
// them, pull-to-refresh, and the cloud backup of the recovery phrase that the page starts
// from its wallet tab. All data comes from the spending view model.
//
// Showing the tab starts a load (placeholder rows first, then the loaded rows) under a
// token that a new showing, hiding the tab and the page's end cancel. One load runs at a
// time: a pull while any load runs is dropped. Every loading overlay a load or a refresh
// opens is closed once however it ends; a failed showing's load goes to the error display.
// The rows' transfer buttons hand their row to the page (TransferSpendingToken,
// TransferSpendingNft).
//
// The backup runs WalletDriveBackup's two steps: step 1 prepares the drive's sign-in and
// asks the player to prove himself; step 2 registers the backup key and uploads the
// enciphered phrase, and returns with one level of the loading overlay open, which the
// page closes.
//
// Template fields: "commonRoot", "switchingDisplayOfTokenAndNft", "transferHistoryListFrame",
// "transferNftListAreaRect", "refreshFunction" (paths from the tab's object).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/pages/wallet/IUIWalletV2SpendingTopOperations.h"
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnablerTarget.h"
#include "game/pages/wallet/UIWalletV2TopSpendingTopExtraParameter.h"
#include "game/pages/wallet/backup/WalletDriveBackup.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class PullToRequestFunction;
class StyleSettingsRepository;
class UICommonListFrame;
class UIDisplayTokenViewModel;
class UIPageListTab;
class UISwitchingDisplayOfTokenAndNFT;
class UITransferNFTViewModel;
class UIWalletV2SpendingTopViewModel;

class UIWalletV2TopSpendingTop final
    : public plat::Cloneable<UIWalletV2TopSpendingTop, UIWalletV2TopDisplayStateEnablerTarget>,
      public IUIWalletV2SpendingTopOperations,
      public plat::di::IInjectable {
 public:
  static constexpr float TokenListOffsetMaxY = -760.0f;
  static constexpr float NftListOffsetMaxY = -884.0f;

  UIWalletV2TopSpendingTop() = default;
  UIWalletV2TopSpendingTop(const UIWalletV2TopSpendingTop& other);
  ~UIWalletV2TopSpendingTop() override;

  kiv::ComponentLink<plat::Transform> commonRoot;
  kiv::ComponentLink<UISwitchingDisplayOfTokenAndNFT> switchingDisplayOfTokenAndNft;
  kiv::ComponentLink<UICommonListFrame> transferHistoryListFrame;
  kiv::ComponentLink<plat::RectTransform> transferNftListAreaRect;
  kiv::ComponentLink<PullToRequestFunction> refreshFunction;

  void Inject(plat::di::IObjectResolver& resolver) override;
  void SetTargetEnable(bool isEnable,
                       const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>& extraParameter) override;

  /// The load of a showing or a refresh.
  plat::Task<> LoadAsync(std::shared_ptr<UIWalletV2TopSpendingTopExtraParameter> extraParameter,
                         plat::CancellationToken cancel);
  plat::Task<> OnTransferTokenBtnClick(std::shared_ptr<UIDisplayTokenViewModel> tokenViewModel,
                                       plat::CancellationToken cancel);
  plat::Task<> OnTransferNftBtnClick(std::shared_ptr<UITransferNFTViewModel> nftViewModel, plat::CancellationToken cancel);
  void OnChangeTokenAndNftDisplayMode(UISwitchingDisplayOfTokenAndNFTDisplayMode displayMode);
  void OnChangeNftPullDown(bool isAllClose);
  /// The pull-to-refresh event: one reload unless a load runs.
  void RefreshItems(std::shared_ptr<PullToRequestFunction> refreshFunction);
  plat::Task<> DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken cancel);

  plat::Task<> ImportGoogleDriveAsync() override;
  plat::Task<> SavedEncryptionKeyAsync() override;

  [[nodiscard]] const std::shared_ptr<UIWalletV2SpendingTopViewModel>& ViewModel() const noexcept { return _viewModel; }
  /// Whether a load (a showing's or a refresh's) runs now.
  [[nodiscard]] bool IsLoading() const noexcept { return _runningLoads > 0; }

 protected:
  void OnDestroy() override;

 private:
  void SetHistoryFrameActive(bool active);
  void StartShowingLoad(std::shared_ptr<UIWalletV2TopSpendingTopExtraParameter> extraParameter);

  std::shared_ptr<UIPageListTab> _pageListTab;
  std::shared_ptr<UIWalletV2SpendingTopViewModel> _viewModel;
  std::shared_ptr<StyleSettingsRepository> _styleSettings;

  std::optional<plat::CancellationTokenSource> _spendingCancelTokenSource;
  std::optional<plat::CancellationTokenSource> _spendingPageLink;
  std::weak_ptr<PullToRequestFunction> _refreshFunction;
  bool _isRefreshLoading = false;
  int _runningLoads = 0;
  std::shared_ptr<UIWalletV2TopSpendingTopExtraParameter> _refreshExtraParameter;
  /// The cloud backup, shared with the wallet settings page.
  WalletDriveBackup _backup;
  bool _noChainColourMissingLogged = false;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
