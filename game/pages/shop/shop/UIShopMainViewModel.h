#pragma once
// UIShopMainViewModel: the shop page's view model. It loads the shop's item list and turns
// it into the cards of the common list frame (in the server's order), asks the server
// whether a chosen item can be bought and how it is paid, carries out the purchases paid
// with in-game tokens, a ticket or nothing (plain and buy-and-open), hands store purchases
// to the in-app purchase manager, fetches the server-signed payment of an on-chain item and
// pays it from the local wallet, turns purchase results into the data of the two reward cut
// scenes (clearing the caches a purchase made stale), recycles a buy-and-open result,
// refreshes the header's balances and keeps the promotion movie's flag.
//
// Every server operation is a virtual slot, so that the offline twin
// (UIShopTestMainViewModel, made by Create while offline) answers in its place; the page and
// its dialogs call only the slots. Failures reach the caller unchanged (the fields already
// written stay), except the pay slot, which answers the wallet's error text.
//
// The list load, in this order each time: the three store handlers handed to the purchase
// manager, the receipts left from earlier purchases settled, the store started with the
// list, then one card per item; a store item is shown only when the store answered and
// prices it with a non-empty text.
//
//   auto vm = UIShopMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("Home", {}, token);                  // cards in vm->ShopListViewModel
//   co_await vm->OnPrepareBuyingShopItemApiAsync(id, false, token);
//   if (vm->IsBuyAbleSelectedItem) co_await vm->OnBuyShopItemApiAsync(id, token);

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "game/domain/shop/ShopInfo.h"
#include "game/pages/shop/iap/IapPurchaseManager.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "game/wallet/chain/PayRequest.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class ItemInfoService;
class PageCommonInfoService;
class ShopInfoService;
class TackleBoxInfoService;
class TackleInfoService;
class TicketInfoService;
class TokenSpriteCache;
class UIAlertZavoButtonDialogViewModel;
class UIBuyAndOpenCutSceneViewModel;
class UICommonListFrameViewModel;
class UICommonShopListItemViewModel;
class UIMarketConfirmationDialogViewModel;
class UIMarketPurchaseDialogViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UIRewardsCutSceneViewModel;
class UITShopBuyDialogViewModel;
class UIUrlImageViewModel;

class UIShopMainViewModel : public kiv::UIMainViewModelBase, public std::enable_shared_from_this<UIShopMainViewModel> {
 public:
  using CompleteCallback = IapPurchaseManager::CompleteCallback;
  using FailedCallback = IapPurchaseManager::FailedCallback;
  using ServerValidateFailedCallback = IapPurchaseManager::ServerValidateFailedCallback;

  /// The page scope's factory: online this class, offline UIShopTestMainViewModel.
  [[nodiscard]] static std::shared_ptr<UIShopMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIShopMainViewModel();
  ~UIShopMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  // --- shared view models (injected) ----------------------------------------------------------
  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UITShopBuyDialogViewModel> ShopBuyDialogViewModel;
  std::shared_ptr<UIRewardsCutSceneViewModel> RewardsCutSceneViewModel;
  std::shared_ptr<UIBuyAndOpenCutSceneViewModel> BuyAndOpenCutSceneViewModel;
  std::shared_ptr<UIMarketConfirmationDialogViewModel> MarketConfirmationDialogViewModel;
  std::shared_ptr<UIMarketPurchaseDialogViewModel> MarketPurchaseDialogViewModel;
  std::shared_ptr<UIAlertZavoButtonDialogViewModel> AlertZavoButtonDialogViewModel;

  // --- the list ---------------------------------------------------------------------------------
  /// Made anew by each list load.
  std::shared_ptr<UICommonListFrameViewModel> ListFrameViewModel;
  /// The cards in the server's order, refilled by each list load.
  std::vector<std::shared_ptr<UICommonShopListItemViewModel>> ShopListViewModel;

  // --- the last preview and purchase ------------------------------------------------------------
  TackleId BuyTackleId;
  TackleBoxId BuyTackleBoxId;
  ItemId BuyItemId;
  std::string BuyTicketId;
  std::shared_ptr<UIUrlImageViewModel> BuyItemUrlImageViewModel;
  bool IsBuyAbleSelectedItem = false;
  bool IsOnChain = false;
  ERecycleWhat RecycleWhat = ERecycleWhat::TACKLE;
  std::int32_t RecycleAmount = 0;
  /// The server-signed payment of the on-chain purchase under way; none otherwise.
  std::optional<::nerolu::PayRequest> PayRequest;

  // --- store handlers (set by the page, handed to the purchase manager) ---------------------------
  CompleteCallback OnIapPurchaseCompleteCallback;
  FailedCallback OnIapPurchaseFailedCallback;
  ServerValidateFailedCallback OnIapServerValidateFailedCallback;

  // --- slots ------------------------------------------------------------------------------------
  /// The page's first load: the list without force.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// Loads the list (the service's cached one unless `isForce`) and rebuilds every card.
  virtual plat::Task<> OnShopItemsApiAsync(bool isForce, plat::CancellationToken token);
  /// The purchase preview: buyable, payment method, the alert's text and buy-UT button, the
  /// buy dialog's ticket.
  virtual plat::Task<> OnPrepareBuyingShopItemApiAsync(ShopItemId id, bool isUseTicket, plat::CancellationToken token);
  virtual plat::Task<> OnBuyShopItemApiAsync(ShopItemId id, plat::CancellationToken token);
  /// Starts the store purchase of the card's product; the outcome reaches the store handlers.
  virtual plat::Task<> OnBuyIapProductRequestAsync(ShopItemId id, plat::CancellationToken token);
  virtual plat::Task<> OnBuyAndOpenShopItemApiAsync(ShopItemId id, plat::CancellationToken token);
  virtual plat::Task<> OnBuyAndOpenIapProductRequestAsync(ShopItemId id, plat::CancellationToken token);
  /// Fetches the server-signed payment of an on-chain item and holds it in PayRequest.
  virtual plat::Task<> OnBuyShopItemOnChainApiAsync(ShopItemId id, plat::CancellationToken token);
  /// Pays the held payment: the wallet's error text, empty when it was sent. No payment is
  /// held afterwards; without a held one the answer is an error text and nothing is sent.
  virtual plat::Task<std::string> OnBuyShopItemOnChainPayApiAsync(plat::CancellationToken token);
  virtual plat::Task<> OnGetTackleApiAsync(std::string id, plat::CancellationToken token);
  virtual plat::Task<> OnGetTackleBoxApiAsync(std::string id, plat::CancellationToken token);
  virtual plat::Task<> OnGetOtherItemApiAsync(std::string id, plat::CancellationToken token);
  /// Recycles a buy-and-open result (the ticket amount only for tickets), without the overlay.
  virtual plat::Task<> OnRecycleApiAsync(ERecycleWhat what, std::uint64_t id, plat::CancellationToken token);
  /// The header's balances from the page-common information (forced).
  virtual plat::Task<> OnGetHeaderInfoApiAsync(plat::CancellationToken token);
  virtual plat::Task<bool> IsShopPromotionPlayedAsync(plat::CancellationToken token);
  virtual plat::Task<> SaveShopPromotionPlayedAsync(plat::CancellationToken token);

  // --- purchase results -------------------------------------------------------------------------
  /// The reward cut scene's kind and image from a plain or store result; ids and stale caches.
  plat::Task<> SetRewardCutSceneDataAsync(BuyShopItemEntity result, plat::CancellationToken token);
  /// The buy-and-open cut scene's data from a plain or store result; ids, recycle fields and
  /// stale caches.
  plat::Task<> SetBuyAndOpenCutSceneDataAsync(BuyAndOpenShopItemEntity result, plat::CancellationToken token);

  /// GT, NT, UT and NUM to their tokens; any other cost type throws std::out_of_range.
  [[nodiscard]] static ETokenType ConvertTokenType(ECostType costType);
  /// The characters after the first "." of `text` (0 without a point).
  [[nodiscard]] static std::int32_t DecimalPlacesOf(const std::optional<std::string>& text);

  [[nodiscard]] bool IsIapStoreInitialized() const noexcept { return _isIapStoreInitialized; }
  [[nodiscard]] bool IsNextHeaderInfoLoadingSuppressed() const noexcept { return _suppressNextHeaderInfoLoading; }

 protected:
  std::shared_ptr<IapPurchaseManager> _iapPurchaseManager;
  std::shared_ptr<PageCommonInfoService> _pageCommonInfoService;
  std::shared_ptr<TackleInfoService> _tackleInfoService;
  std::shared_ptr<TackleBoxInfoService> _tackleBoxInfoService;
  std::shared_ptr<ItemInfoService> _itemInfoService;
  std::shared_ptr<ShopInfoService> _shopInfoService;
  std::shared_ptr<TicketInfoService> _ticketInfoService;
  std::shared_ptr<TokenSpriteCache> _tokenSpriteCache;
  bool _isIapStoreInitialized = false;
  bool _suppressNextHeaderInfoLoading = false;

 private:
  void InitializePageFrame();
  [[nodiscard]] std::shared_ptr<UICommonShopListItemViewModel> MakeCard(const ShopItem& item) const;
  void ClearPurchaseCaches(bool tickets);
};

}  // namespace nerolu
