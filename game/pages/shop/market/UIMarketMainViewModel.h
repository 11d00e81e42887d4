#pragma once
// UIMarketMainViewModel: the market page's view model. The market itself is a web site in
// the in-app web view; this holds what the native page needs around it: the footer and
// header settings, the site's address, the header's balance refresh, the fetch of an
// object the player has just bought on the site (filling the shared rewards cut scene's
// picture and kind), and the pending on-chain payment of a market purchase with its pay
// call. The slots are virtual so that the offline twin (UIMarketTestMainViewModel, made by
// Create while offline) answers in their place; the page calls only the slots.
//
// The fetches and the header refresh catch nothing. The pay slot never throws for a wallet
// failure: it answers the wallet's error text (empty on success) and always leaves no
// pending payment behind.
//
//   auto vm = UIMarketMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("Home", {}, token);   // WebViewUrl is the market's address

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "game/wallet/chain/PayRequest.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class ItemInfoService;
class TackleBoxInfoService;
class UIMarketConfirmationDialogViewModel;
class UIMarketPurchaseDialogViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UIRewardsCutSceneViewModel;

/// The two values of an on-chain buy request from the market site.
struct UIMarketOnChainPayData {
  std::string Desc;
  std::string PayArgs;
};

class UIMarketMainViewModel : public UIProjectMainViewModelBase,
                              public std::enable_shared_from_this<UIMarketMainViewModel> {
 public:
  /// The page scope's factory: online this class, offline UIMarketTestMainViewModel.
  [[nodiscard]] static std::shared_ptr<UIMarketMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIMarketMainViewModel();
  ~UIMarketMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  // --- shared view models (injected) ----------------------------------------------------------
  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UIRewardsCutSceneViewModel> RewardsCutSceneViewModel;
  /// The market site's address (set by LoadAsync; empty offline).
  std::string WebViewUrl;
  std::shared_ptr<::nerolu::TackleBoxInfoService> TackleBoxInfoService;
  std::shared_ptr<::nerolu::ItemInfoService> ItemInfoService;
  std::shared_ptr<UIMarketConfirmationDialogViewModel> MarketConfirmationDialogViewModel;
  std::shared_ptr<UIMarketPurchaseDialogViewModel> MarketPurchaseDialogViewModel;
  /// The pending on-chain purchase's description, URL-unescaped, as the site sent it.
  std::string Desc;
  /// The pending server-signed payment; empty while no on-chain purchase is under way.
  std::optional<::nerolu::PayRequest> PayRequest;

  // --- slots ----------------------------------------------------------------------------------
  /// Footer (launcher, market tab) and header (shown) settings and the site's address.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// The owned list loaded (not forced), then the one tackle from the server into it; the
  /// cut scene shows its picture as a tackle.
  virtual plat::Task<> OnGetTackleApiAsync(std::string id, plat::CancellationToken token);
  virtual plat::Task<> OnGetTackleBoxApiAsync(std::string id, plat::CancellationToken token);
  virtual plat::Task<> OnGetOtherItemApiAsync(std::string id, plat::CancellationToken token);
  /// The inventory statistics and the page-common information forced, then the header's
  /// balances from the page-common balance.
  virtual plat::Task<> OnGetHeaderInfoApiAsync(plat::CancellationToken token);
  /// Pays `request` on chain: the wallet's error text, empty on success. PayRequest is empty
  /// afterwards whatever the result.
  virtual plat::Task<std::string> OnBuyMarketItemOnChainPayApiAsync(::nerolu::PayRequest request,
                                                                    plat::CancellationToken token);

  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();
};

}  // namespace nerolu
