#pragma once
// UITShopBuyDialogViewModel: the view model of UITShopBuyDialog (a container singleton).
// The shop page sets the chosen card, the ticket the purchase consumes with its count, and
// the purchase (keyed by the card's ShopItemId); the dialog builds the min-max part's model
// and both pop-ups' models on every refresh.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/shop/UIShopDetailInfo.h"
#include "game/ui/dialog/shop/UICommonMinMaxValueViewModel.h"
#include "game/ui/help/UIHelpPopup.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

struct Ticket;

class UITShopBuyDialogViewModel : public kiv::ViewModelBase {
 public:
  /// The purchase of the chosen item.
  using BuyShopItemApiActionDelegate = std::function<plat::Task<>(ShopItemId, plat::CancellationToken)>;

  UITShopBuyDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UITShopBuyDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UITShopBuyDialogViewModel>();
  }

  std::shared_ptr<UIShopDetailInfoViewModel> ShopDetailInfoViewModel;
  std::shared_ptr<Ticket> useTicket;
  std::int32_t useTicketAmount = 0;
  std::shared_ptr<UICommonMinMaxValueViewModel> MinMaxValueViewModel;
  std::shared_ptr<UIHelpPopupViewModel> ProbabilityPopupViewModel;
  std::shared_ptr<UIHelpPopupViewModel> DropListPopupViewModel;
  BuyShopItemApiActionDelegate BuyShopItemApiAction;
};

}  // namespace nerolu
