#pragma once
// UIWalletV2TopWalletTop: the wallet page's wallet tab: one row per supported token with
// its wallet balance (a deposit button, or for NT the bridge row), the wallet's NFTs in one
// pull-down per kind (deposit and send buttons), the wallet's transaction history, the send,
// receive, swap and information buttons, and pull-to-refresh. It does no chain or server
// work of its own: the wallet tab's view model loads and answers, and every action that
// needs a dialog goes to the page as a WalletV2Event. It is the base view of the sub-page
// overlay (send NFT, send token, swap), which it opens by id; a sub-page the overlay does
// not list is simply not opened.
//
// Showing the tab starts a full load under a token that a new showing, hiding the tab and
// the page's end cancel; a full load ends by publishing PostLoadWalletTop and, for a
// buy-zavo visit, opens the swap (only after a load that succeeded). A reload (after a
// dialog that was not confirmed, an NFT that is gone, or a sub-page's return) redraws one
// side and publishes nothing. A second pull while a pull-to-refresh runs is dropped. Every
// loading overlay a load, reload, refresh or history update opens is closed once however it
// ends. The list-animation skip is held only while a reload draws its rows, and raised or
// lowered only when that changes. The history refreshes on the page's word only while no
// load runs, no sub-page is open, the tab is shown and no loading overlay is up.
//
// Template fields (paths from the tab's object): "commonRoot", "baseInfoPopup",
// "swapButton", "transferButton", "receiveButton", "baseInfoButton",
// "switchingDisplayOfTokenAndNft", "transferHistoryListFrame", "overlayController",
// "refreshFunction".

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/pages/wallet/IUIWalletV2TopSubPageOverlayBasePage.h"
#include "game/pages/wallet/IUIWalletV2WalletTopOperations.h"
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnablerTarget.h"
#include "game/pages/wallet/UIWalletV2TopWalletTopExtraParameter.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace plat {
class Button;
}

namespace nerolu {

class PullToRequestFunction;
class StyleSettingsRepository;
class UIBridgeTokenViewModel;
class UICommonListFrame;
class UIDisplayTokenViewModel;
class UIHelpPopup;
class UIPageListTab;
class UISwitchingDisplayOfTokenAndNFT;
class UITransferNFTViewModel;
class UIWalletV2TopSubPageOverlayController;
class UIWalletV2WalletTransferNftViewModel;
class UIWalletV2WalletTopViewModel;

class UIWalletV2TopWalletTop final
    : public plat::Cloneable<UIWalletV2TopWalletTop, UIWalletV2TopDisplayStateEnablerTarget>,
      public IUIWalletV2WalletTopOperations,
      public IUIWalletV2TopSubPageOverlayBasePage,
      public plat::di::IInjectable {
 public:
  UIWalletV2TopWalletTop() = default;
  UIWalletV2TopWalletTop(const UIWalletV2TopWalletTop& other);
  ~UIWalletV2TopWalletTop() override;

  kiv::ComponentLink<plat::Transform> commonRoot;
  kiv::ComponentLink<UIHelpPopup> baseInfoPopup;
  kiv::ComponentLink<plat::Button> swapButton;
  kiv::ComponentLink<plat::Button> transferButton;
  kiv::ComponentLink<plat::Button> receiveButton;
  kiv::ComponentLink<plat::Button> baseInfoButton;
  kiv::ComponentLink<UISwitchingDisplayOfTokenAndNFT> switchingDisplayOfTokenAndNft;
  kiv::ComponentLink<UICommonListFrame> transferHistoryListFrame;
  kiv::ComponentLink<UIWalletV2TopSubPageOverlayController> overlayController;
  kiv::ComponentLink<PullToRequestFunction> refreshFunction;

  void Inject(plat::di::IObjectResolver& resolver) override;
  void SetTargetEnable(bool isEnable,
                       const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>& extraParameter) override;

  /// The full load of a showing or a pull-to-refresh.
  plat::Task<> LoadAsync(std::shared_ptr<UIWalletV2TopWalletTopExtraParameter> extraParameter,
                         plat::CancellationToken cancel);
  plat::Task<> ReloadDisplayAsync(bool isNft, plat::CancellationToken token) override;
  plat::Task<> ReturnOverlayPageToBasePageAsync(int overlayPageId, std::any parameter,
                                                plat::CancellationToken token) override;
  void UpdateTransactionHistory() override;
  [[nodiscard]] bool IsUpdateHistoryEnable() const;
  /// The wait after a confirmed bridge: the "Confirming" overlay for a second, the
  /// submitted dialog, then the history refresh.
  plat::Task<> OnCompleteBridge(plat::CancellationToken token) override;
  /// Asks for the camera before a QR scan; `onGranted` runs only when it is granted.
  static void RequestCameraPermission(const plat::Component* owner, std::function<void()> onGranted);

  void OnClickTransferBtn();
  void OnClickReceiveBtn();
  void OnClickSwapBtn();
  void OnClickBaseInfoBtn();
  plat::Task<> OnDepositTokenBtnClick(std::shared_ptr<UIDisplayTokenViewModel> row, plat::CancellationToken token);
  plat::Task<> OnBridgeBtnClick(std::shared_ptr<UIBridgeTokenViewModel> row, plat::CancellationToken token);
  plat::Task<> OnTransferNftBtnClick(std::shared_ptr<UITransferNFTViewModel> nft, plat::CancellationToken token);
  plat::Task<> OnExternalTransferNftBtnClick(std::shared_ptr<UITransferNFTViewModel> nft, plat::CancellationToken token);
  void OnClickTransactionData(const std::string& transactionHash, const std::string& chainId);
  void OnChangeNftPullDown(bool isAllClose);
  void OnChangeTokenAndNftDisplayMode(UISwitchingDisplayOfTokenAndNFTDisplayMode displayMode);
  /// The pull-to-refresh event: one reload unless a pull-to-refresh runs.
  void RefreshItems(std::shared_ptr<PullToRequestFunction> refresh);
  plat::Task<> DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refresh, plat::CancellationToken cancel);

  [[nodiscard]] const std::shared_ptr<UIWalletV2WalletTopViewModel>& ViewModel() const noexcept { return _viewModel; }
  /// Whether a load or a reload runs now.
  [[nodiscard]] bool IsLoading() const noexcept { return _runningLoads > 0; }
  [[nodiscard]] bool IsRefreshLoading() const noexcept { return _isRefreshLoading; }
  /// Whether this tab holds the list-animation skip now.
  [[nodiscard]] bool HoldsListAnimationSkip() const noexcept { return _holdsListAnimationSkip; }
  /// Whether the overlay lists a sub-page with that id.
  [[nodiscard]] bool IsOverlayPageListed(int overlayPageId) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class WalletTopLoadCount;
  void StartShowingLoad(std::shared_ptr<UIWalletV2TopWalletTopExtraParameter> extraParameter);
  /// Opens the sub-page `overlayPageId` when the overlay lists one; false when it does not.
  bool OpenOverlayPage(int overlayPageId);
  void BindRows();
  void SetHistoryFrameActive(bool active);
  void ShowSwapButtonByFeature();
  /// Raises or lowers this tab's list-animation skip, only when that changes.
  void SetListAnimationSkip(bool hold);
  plat::Task<> OpenFooterBackButtonAsync(plat::CancellationToken token);
  plat::Task<> UpdateTransactionHistoryAsync(plat::CancellationToken token);
  plat::Task<> ShowNftGoneAsync(plat::CancellationToken token);
  /// Whether the wallet still holds the NFT (false for an id beyond 32 bits).
  plat::Task<bool> IsNftStillHeldAsync(std::shared_ptr<UITransferNFTViewModel> nft, plat::CancellationToken token);

  std::shared_ptr<UIPageListTab> _pageListTab;
  std::shared_ptr<UIWalletV2WalletTopViewModel> _viewModel;
  std::shared_ptr<StyleSettingsRepository> _styleSettings;
  /// The send-NFT sub-page's data (a root singleton): the tab leaves the NFT there.
  std::shared_ptr<UIWalletV2WalletTransferNftViewModel> _transferNftViewModel;

  std::optional<plat::CancellationTokenSource> _walletCancelTokenSource;
  std::optional<plat::CancellationTokenSource> _walletPageLink;
  std::weak_ptr<PullToRequestFunction> _refreshFunction;
  bool _isRefreshLoading = false;
  int _runningLoads = 0;
  bool _holdsListAnimationSkip = false;
  std::shared_ptr<UIWalletV2TopWalletTopExtraParameter> _refreshExtraParameter;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
