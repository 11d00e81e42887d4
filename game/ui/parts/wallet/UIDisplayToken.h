#pragma once
// UIDisplayToken: one fungible token in the wallet page's token lists (and in the token
// transfer dialog): icon, display name, amount, the amount's dollar line (UT only) and the
// transfer button of its side. The row draws its view model and holds no logic of its own:
// the values and the button's action come from the model the tab fills.
//
// The side (CurrentDisplayMode, set by the owner before the row draws) is applied at every
// draw: the spending side shows its button while the model allows it and the server does
// not switch token withdrawals off, and takes the NoChain colours whatever the chain; the
// wallet side shows its button while the model allows it and token deposits are not
// switched off, and takes the colours of the chain in force (its NoChain entry, warned
// once, when the list has none). `transferButton` wraps the shown side's button, whose
// click sound is armed once per engine button.
//
// The amount is written at the token's display decimals (halves to the even digit),
// invariant, without grouping; "---" while the amount is not loaded (-1). The dollar line
// ("≈ " + the dollar text + " USD") shows only for UT with a known value, and only while
// the amount text is shown. A tap re-reads the amount first when the model can (the row
// redraws it on the next frame), then runs the model's action, on the row's destruction
// token; two taps run twice.
//
// Template fields ("UIDisplayToken"): "bgImage", "tokenImg", "currencyTypeName",
// "transferValue", "txtUsd", "spendingTransferBtn", "walletTransferBtn" (engine buttons,
// bound to the tap), "transferButton", "colorDataList": [{"chainEnum", "bgSprite",
// "buttonSprite"} (sprite names)].

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/app/util/ChangeColorDefine.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIDisplayToken : public plat::Cloneable<UIDisplayToken, kiv::ViewBase> {
 public:
  using DisplayMode = UIDisplayTokenDisplayMode;
  /// The template's address (the spending and wallet tabs build their rows from it).
  static constexpr const char* TemplateAddress = "Game/UI/Parts/Wallet/UIDisplayToken.prefab";
  /// The amount text while no amount is loaded.
  static constexpr const char* UnknownAmountText = "---";

  struct UIDisplayTokenColorData {
    ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
    std::string bgSprite;
    std::string buttonSprite;
  };

  UIDisplayToken() = default;
  UIDisplayToken(const UIDisplayToken& other);

  /// The side the row draws; the owner sets it before the row is drawn.
  DisplayMode CurrentDisplayMode = DisplayMode::Spending;

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<UIText> currencyTypeName;
  kiv::ComponentLink<UIText> transferValue;
  /// May be absent.
  kiv::ComponentLink<UIText> txtUsd;
  kiv::ComponentLink<plat::Button> spendingTransferBtn;
  kiv::ComponentLink<plat::Button> walletTransferBtn;
  kiv::ComponentLink<UIButton> transferButton;
  std::vector<UIDisplayTokenColorData> colorDataList;

  [[nodiscard]] std::shared_ptr<UIDisplayTokenViewModel> CurrentViewModel() const {
    return ViewModelAs<UIDisplayTokenViewModel>();
  }
  /// Binds the model and draws at once (and registers the row for later redraws);
  /// nothing for no model.
  plat::Task<> InitializeAsync(std::shared_ptr<UIDisplayTokenViewModel> viewModel, plat::CancellationToken cancellation);
  plat::Task<> UpdateViewAsync(std::int32_t changeFlag, plat::CancellationToken cancellation) override;
  /// Applies the side: buttons, colour entry, background.
  void SetDisplayMode(DisplayMode mode, plat::CancellationToken cancellation = {});
  /// Shows or hides the dollar line (see the header comment).
  void UpdateUsdText();
  /// Either side's transfer button: starts the tap's work unawaited.
  void OnClickTransferButton();
  plat::Task<> OnClickTransferButtonImplAsync(plat::CancellationToken cancellation);

  /// The entry chosen at the last draw, or null.
  [[nodiscard]] const UIDisplayTokenColorData* ColorData() const noexcept { return _colorData; }

  /// The amount text of a row of `tokenType`: "---" for the invalid amount, else the value
  /// at the token's display decimals (halves to even), invariant, without grouping.
  [[nodiscard]] static std::string AmountText(ETokenType tokenType, const TokenAmount& amount);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const UIDisplayTokenColorData* _colorData = nullptr;
  bool missingColorWarned_ = false;
  /// Engine buttons whose click sound is armed.
  std::vector<std::weak_ptr<plat::Button>> soundArmed_;
  struct Binding {
    std::weak_ptr<plat::Button> button;
    plat::Button::ButtonClickedEvent::ListenerId id = 0;
  };
  std::vector<Binding> bindings_;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
