#pragma once
// The wallet's token rows: a token with its amount, dollar value and transfer button, and
// the bridge row each holds (its own token icon, chain and amount).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

/// The side a token row shows (the token row view keeps it as its DisplayMode).
enum class UIDisplayTokenDisplayMode : std::int32_t { Spending = 0, Wallet = 1 };

class UIBridgeTokenViewModel : public kiv::ViewModelBase {
 public:
  UIBridgeTokenViewModel() : kiv::ViewModelBase(true) {}

  std::shared_ptr<UITokenImgViewModel> TokenTypeViewModel = std::make_shared<UITokenImgViewModel>();
  std::string ChainId;
  TokenAmount BridgeValue;
  std::function<plat::Task<>(std::shared_ptr<UIBridgeTokenViewModel>, plat::CancellationToken)> OnBridgeButtonClicked;
};

class UIDisplayTokenViewModel : public kiv::ViewModelBase {
 public:
  UIDisplayTokenViewModel() : kiv::ViewModelBase(true) {}

  std::shared_ptr<UITokenImgViewModel> TokenTypeViewModel = std::make_shared<UITokenImgViewModel>();
  std::string TokenName;
  TokenAmount TransferValue;
  /// The dollar value; none when unknown.
  std::optional<plat::Decimal> UsdValue;
  bool IsTransferButtonActive = true;
  std::shared_ptr<UIBridgeTokenViewModel> BridgeTokenViewModel = std::make_shared<UIBridgeTokenViewModel>();
  std::function<plat::Task<plat::Decimal>(ETokenType, plat::CancellationToken)> GetTransferValueAsyncFunc;
  std::function<plat::Task<>(std::shared_ptr<UIDisplayTokenViewModel>, plat::CancellationToken)> OnTransferButtonClicked;
  std::function<plat::Task<>(std::shared_ptr<UIBridgeTokenViewModel>, plat::CancellationToken)> OnBridgeButtonClicked;
};

}  // namespace nerolu
