#pragma once
// UIBridgeToken: the bridge row under a token row whose token has a bridge chain: the
// wallet's native balance on that chain, labelled "ETH (Eth)" whatever the model holds,
// with a bridge button. The icon is not drawn; the amount is "---" while not loaded (-1),
// else the value at the display decimals of the model's token type (halves to even).
//
// Template fields ("UIBridgeToken"): "tokenImg", "currencyTypeName", "transferValue",
// "bridgeButton" (the engine button bound to the tap), "ChainId" (layout text, unused).

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

class UIBridgeToken : public plat::Cloneable<UIBridgeToken, kiv::ViewBase> {
 public:
  static constexpr const char* TemplateAddress = "Game/UI/Parts/Wallet/UIBridgeToken.prefab";
  /// The bridge row's fixed label.
  static constexpr const char* BridgeLabel = "ETH (Eth)";

  UIBridgeToken() = default;
  UIBridgeToken(const UIBridgeToken& other);

  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<UIText> currencyTypeName;
  kiv::ComponentLink<UIText> transferValue;
  kiv::ComponentLink<plat::Button> bridgeButton;
  std::string ChainId;

  [[nodiscard]] std::shared_ptr<UIBridgeTokenViewModel> CurrentViewModel() const {
    return ViewModelAs<UIBridgeTokenViewModel>();
  }
  /// Binds and draws at once; nothing for no model.
  plat::Task<> InitializeAsync(std::shared_ptr<UIBridgeTokenViewModel> viewModel, plat::CancellationToken cancellation);
  plat::Task<> UpdateViewAsync(std::int32_t changeFlag, plat::CancellationToken cancellation) override;
  /// Nothing: the bridge row has one form.
  void SetDisplayMode(plat::CancellationToken cancellation = {});
  /// The bridge button: starts the model's action unawaited, on the row's destruction token.
  void OnClickBridgeButton();
  plat::Task<> OnClickBridgeButtonImplAsync(plat::CancellationToken cancellation);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::weak_ptr<plat::Button> boundButton_;
  plat::Button::ButtonClickedEvent::ListenerId bindingId_ = 0;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
