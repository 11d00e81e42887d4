#pragma once
// UIConfirmTackleSellDialogViewModel: the view model of UIConfirmTackleSellDialog (a
// container singleton): the item's id and image, its kind, the list price as the server's
// listing preview states it, the market's token, the four fee rates in percent as decimal
// text ("0" when the preview has no fee of that kind) and the listing itself.

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogNftType.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIConfirmTackleSellDialogViewModel : public kiv::ViewModelBase {
 public:
  /// Creates or updates the listing: (the item's id, the price text, token).
  using ListingApiActionDelegate = std::function<plat::Task<>(ObjectId, std::string, plat::CancellationToken)>;

  UIConfirmTackleSellDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UIConfirmTackleSellDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIConfirmTackleSellDialogViewModel>();
  }

  std::string AssetId;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  ::nerolu::UIConfirmTackleSellDialogNftType UIConfirmTackleSellDialogNftType =
      ::nerolu::UIConfirmTackleSellDialogNftType::Tackle;
  std::string ListPriceValue;
  ETokenType ListPriceUnit = ETokenType::UT;
  std::string ArtistRoyalties = "0";
  std::string TransactionFee = "0";
  std::string SystemSecurityValue = "0";
  std::string OceanConservationValue = "0";
  ListingApiActionDelegate ListingApiAction;
};

}  // namespace nerolu
