#pragma once
// UIShop: the view of the shop page: a common list frame of shop cards under the page
// header and above the footer launcher. A press on a card's buy button asks the server for
// a purchase preview and pushes the fitting state above the idle list state SelectList:
// the alert of an item that cannot be bought, the buy-and-open dialog, the on-chain
// payment's dialogs or the buy dialog; a decision plays the reward cut scene with the list
// reloading behind it. Store purchases end in the store handlers (the reward state, an
// error code, the cancel notification or an alert); each closes the loading overlay count
// its purchase holds. The page reloads its list after purchases, on pull-to-refresh and
// after a long stay in the background, and plays the shop's promotion movie once (the flag
// is stored before the movie plays).
//
// One purchase flow at a time: a press or a list selection while a flow of the page runs
// (from the press to the end of its last state, a store purchase until its handler came)
// does nothing. A failed step closes what it opened (the list shown again, the overlay
// count back).
//
// What the page asks of the world outside (dialogs, cut scenes, movie, alert, banner, error
// report) goes through ShopPageActions: the container's when it holds one, else the game's own.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/pages/shop/iap/IapPurchaseManager.h"
#include "game/pages/shop/shop/ShopPageActions.h"
#include "game/pages/tackle/detailflow/DetailFlowLatch.h"
#include "platform/di/Container.h"

namespace kiv {
struct KivStateSettings;
}

namespace nerolu {

class CommonListItemDetailInfoBase;
struct ProjectSettings;
class LocalUserWalletController;
class PullToRequestFunction;
class UICommonListFrame;
class UIShopDetailInfo;
class UIShopMainViewModel;

class UIShop final : public plat::Cloneable<UIShop, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  using Machine = kiv::FunctionStateMachine<UIShop>;
  using CardPtr = std::shared_ptr<CommonListItemDetailInfoBase>;
  using Card = std::shared_ptr<UIShopDetailInfo>;

  /// Frames waited before a reloaded list is shown again.
  static constexpr std::int32_t ListLoadDelayFrameCount = 4;
  static constexpr std::string_view PromotionVideoAddress =
      "Assets/Project/Runtime/Asset/Remote/Movies/Shop/ShopPromotion.bytes";

  UIShop() = default;
  UIShop(const UIShop& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIShopMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<UICommonListFrame> listFrame;
  /// The address of the page's state-settings asset.
  std::string stateSettings;

  /// The dialogs, cut scenes, movie, alert, banner and error report the page uses.
  ShopPageActions Actions = ShopPageActions::Default();

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  void StartMainUI() override;
  void OnEnterForeGround(float backGroundTimeSec) override;
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  // --- cards and list -------------------------------------------------------------------------
  plat::Task<> OnClickBuyButton(Card card);
  plat::Task<> OnSelectShopList(CardPtr component, bool isLong, CardPtr currentSelectInfo);

  // --- store handlers -------------------------------------------------------------------------
  void OnIapPurchaseCompleteCallback(const IapPurchaseManager::Product& product, const BuyShopItemEntity& plain,
                                     const std::optional<BuyAndOpenShopItemEntity>& opened);
  void OnIapPurchaseFailedCallback(const IapPurchaseManager::Product& product, IapPurchaseManager::FailureReason reason);
  void OnIapServerValidateFailedCallback(const std::string& errorCode);
  /// The code a store failure reason reports ("" for a cancel by the player).
  [[nodiscard]] static std::string FailureCodeOf(IapPurchaseManager::FailureReason reason);

  // --- reloads --------------------------------------------------------------------------------
  /// The forced reload behind the cut scenes: the rows hidden, the list loaded, the new
  /// cards shown after ListLoadDelayFrameCount frames at the kept scroll position.
  plat::Task<> ReloadShopAsync(plat::CancellationToken token);
  /// Starts ReloadShopAsync without waiting.
  void ReloadAsync(plat::CancellationToken token);
  /// Starts DataLoadingAsync without waiting.
  void RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction);
  /// The pull-to-refresh load.
  plat::Task<> DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token);
  void SaveCurrentScrollPosition();
  void RestoreScrollPosition();
  plat::Task<> PlayShopPromotionMovieIfNeededAsync(plat::CancellationToken token);

  /// A purchase flow of the page runs.
  [[nodiscard]] bool IsFlowRunning() const noexcept { return flowLatch_.IsHeld(); }

  // --- state machine --------------------------------------------------------------------------
  static void RegisterStateFunctions(kiv::FunctionStateTable<UIShop>& table);
  plat::Task<> State_SelectList(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowBuyDialog(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowBuyAndOpenDialog(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowAlertDialog(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowOnChainPayDialog(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowOnChainPayConfirmDialog(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowOnChainPayCompleteDialog(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowRewards(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowOpenRewards(Machine& machine, std::any parameter, plat::CancellationToken token);

  void InitState(plat::CancellationToken token);
  void StartState();
  void StopState();
  [[nodiscard]] bool CheckState(std::int64_t stateId) const;
  void PushState(std::int64_t stateId, std::any parameter = {});
  void PopState();
  void AllPopState();
  [[nodiscard]] const std::shared_ptr<Machine>& StateMachine() const noexcept { return _stateMachine; }

 protected:
  void OnDestroy() override;

 private:
  plat::Task<> BuyDialogStateAsync(std::any parameter, bool buyAndOpen, plat::CancellationToken token);
  plat::Task<> StoreCompleteAsync(IapPurchaseManager::Product product, BuyShopItemEntity plain,
                                  std::optional<BuyAndOpenShopItemEntity> opened, plat::CancellationToken token);
  /// The list frame's selection handler: OnSelectShopList of this page.
  [[nodiscard]] std::function<plat::Task<>(CardPtr, bool, CardPtr)> SelectAction();
  /// Binds the buy buttons of the view model's cards to OnClickBuyButton.
  void ShowCards();
  /// Hooks the buy button of every card under the list frame to the card (once each).
  void WireBuyButtons();
  /// Pushes `state` handing the flow's hold on (taking the latch when none is given and it is free).
  void PushWithFlow(std::int64_t state, std::any parameter, std::optional<DetailFlowLatch::Hold> hold);
  /// A store purchase's failure: its hold given back, its finished buy state popped.
  void EndStorePurchase();

  std::shared_ptr<UIShopMainViewModel> _viewModel;
  std::shared_ptr<const ProjectSettings> _projectSettings;
  std::shared_ptr<LocalUserWalletController> _localUserWalletController;
  std::shared_ptr<PullToRequestFunction> _shopRefreshFunction;
  std::weak_ptr<UIShopDetailInfo> _currentShopDetailInfo;
  float _savedScrollPosition = 0.0f;
  std::shared_ptr<const kiv::KivStateSettings> _loadedStateSettings;
  std::shared_ptr<Machine> _stateMachine;
  DetailFlowLatch flowLatch_;
  /// The hold of a store purchase under way, given back by its handler.
  std::optional<DetailFlowLatch::Hold> storeHold_;
  std::vector<std::weak_ptr<UIShopDetailInfo>> wiredCards_;
};

}  // namespace nerolu
