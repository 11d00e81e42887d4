#pragma once
// UIWalletV2WalletTransferToken: the send-token form: the token button (with its icon and
// the wallet's balance of it), the destination (typed, pasted or scanned), the amount
// with its whole-balance button, and the footer's "Transfer" and back buttons.
//
// A transfer checks both fields (each shows its own message), estimates the fee (paid in
// NT: for NT the amount and the fee together, for any other token the fee alone, must be
// within the NT balance for the confirmation to allow the send), runs the passcode check
// and opens the confirmation, whose send goes to the wallet tab's view model. The amount
// is read strictly (WalletAmountInput); the whole balance is written cut toward zero.
//
// Template fields: those of UIWalletV2WalletSendForm, "amountInputField", "allButton",
// "colorDataList" ([{"chainEnum", "qrCodeButtonSprite", "pasteButtonSprite",
// "qrCodeCancelButtonSprite", "allButtonSprite"}]). Buttons named "OnClickTokenSelectBtn"
// and "OnClickAllBtn" run those handlers.

#include <memory>
#include <string>
#include <vector>

#include "framework/chain/EvmChainResults.h"
#include "game/pages/wallet/subpages/common/UIWalletV2WalletSendForm.h"
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferTokenColorData.h"
#include "game/protocol/Enums.h"

namespace nerolu {

class UIWalletV2WalletTransferTokenViewModel;

class UIWalletV2WalletTransferToken final
    : public plat::Cloneable<UIWalletV2WalletTransferToken, UIWalletV2WalletSendForm> {
 public:
  UIWalletV2WalletTransferToken() = default;
  UIWalletV2WalletTransferToken(const UIWalletV2WalletTransferToken& other);

  kiv::ComponentLink<UIInputField> amountInputField;
  kiv::ComponentLink<UIButton> allButton;
  std::vector<UIWalletV2WalletTransferTokenColorData> colorDataList;

  void Inject(plat::di::IObjectResolver& resolver) override;

  /// Puts the scan preview on the dialog layer and starts the load under the page's token.
  void Initialize();
  plat::Task<> LoadAsync(plat::CancellationToken cancel);
  /// The token button's name and icon, and the balance line of the selected token.
  plat::Task<> ChangeTokenBtn(plat::CancellationToken cancel);
  plat::Task<> UpdateAvailableTokenAmountAsync(ETokenType tokenType, plat::CancellationToken cancel);
  void OnClickTokenSelectBtn();
  plat::Task<> OnClickTokenSelectBtnImplAsync(plat::CancellationToken cancel);
  /// The whole balance of the selected token in the amount field.
  void OnClickAllBtn();
  /// Checks both fields (both show their state); true when both hold.
  bool IsInputFieldsValid();
  void OnClickTransferBtn() override;
  void OnBackWalletTop() override;
  /// The confirmation's send: the selected token, amount and address of the view model.
  plat::Task<kiv::SendTokenReply> SendTokenToOtherWalletAsync(plat::CancellationToken cancel);

  [[nodiscard]] const std::shared_ptr<UIWalletV2WalletTransferTokenViewModel>& ViewModel() const noexcept {
    return _viewModel;
  }

 protected:
  std::vector<std::pair<std::string, void (*)(UIWalletV2WalletSendForm&)>> NamedHandlers() const override;

 private:
  plat::Task<> TransferAsync(plat::CancellationToken cancel);

  std::shared_ptr<UIWalletV2WalletTransferTokenViewModel> _viewModel;
};

}  // namespace nerolu
