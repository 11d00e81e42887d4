#pragma once
// UIWalletV2WalletTransferNft: the send-NFT form: the NFT's picture, "#" and its asset id,
// a tackle's status, the destination (typed, pasted or scanned) and the footer's
// "Transfer" and back buttons. A transfer checks the destination, estimates the fee (in
// NT, within the NT balance for the confirmation to allow the send), runs the passcode
// check and opens the confirmation, whose send goes to the wallet tab's view model. Only
// tackles, tackle boxes and items can be sent; any other kind is refused before a dialog.
//
// Template fields: those of UIWalletV2WalletSendForm, "colorDataList" ([{"chainEnum",
// "qrCodeButtonSprite", "pasteButtonSprite", "qrCodeCancelButtonSprite"}]).

#include <memory>
#include <optional>
#include <vector>

#include "framework/chain/EvmChainResults.h"
#include "game/pages/wallet/subpages/common/UIWalletV2WalletSendForm.h"
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNftColorData.h"
#include "game/protocol/Enums.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogNftType.h"

namespace nerolu {

class UIWalletV2WalletTransferNftViewModel;

class UIWalletV2WalletTransferNft final : public plat::Cloneable<UIWalletV2WalletTransferNft, UIWalletV2WalletSendForm> {
 public:
  UIWalletV2WalletTransferNft() = default;
  UIWalletV2WalletTransferNft(const UIWalletV2WalletTransferNft& other);

  std::vector<UIWalletV2WalletTransferNftColorData> colorDataList;

  /// The confirmation's picture kind of an NFT kind; none for a kind that cannot be sent.
  [[nodiscard]] static std::optional<UIConfirmTransferNFTDialogNftType> ConfirmTypeOf(ENonFungibleTokenType type);

  void Inject(plat::di::IObjectResolver& resolver) override;
  void Initialize();
  plat::Task<> LoadAsync(plat::CancellationToken cancel);
  /// Checks the destination; true when it holds.
  bool IsInputFieldsValid();
  void OnClickTransferBtn() override;
  void OnBackWalletTop() override;
  /// The confirmation's send: the view model's NFT to its address.
  plat::Task<kiv::SendTokenReply> SendNftToOtherWalletAsync(plat::CancellationToken cancel);

  [[nodiscard]] const std::shared_ptr<UIWalletV2WalletTransferNftViewModel>& ViewModel() const noexcept {
    return _viewModel;
  }

 private:
  plat::Task<> TransferAsync(plat::CancellationToken cancel);

  std::shared_ptr<UIWalletV2WalletTransferNftViewModel> _viewModel;
};

}  // namespace nerolu
