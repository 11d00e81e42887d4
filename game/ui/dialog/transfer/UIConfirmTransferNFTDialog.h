#pragma once
// UIConfirmTransferNFTDialog, key "ConfirmTransferNFT": the NFT transfer confirmation. It
// shows the NFT's picture on the surface of its kind, "#" and the asset id, the account,
// the fee and, for a send to another wallet, the destination; while IsEnableTransfer is
// false it shows AlertDialogMessage and the confirm button takes no press. The confirm
// runs the road's send once (a second press while it runs counts for nothing): success
// writes the hash of an on-chain send into ResultTransactionHash, closes with "Decision"
// and then reports the road's analytics event; failure shows the send's message, disables
// the confirm button for this opening and reports the event at once. Cancel is the dialog
// base's.
//
// Handlers a template names: "OnClickConfirm" and the base's "OnClickCancel". Template
// fields (paths from the dialog's object), besides the dialog base's: "bgImage" (Image),
// "contentText", "assetIdText", "feeTitleText", "accountText", "feeText", "errorText",
// "destinationText" (UIText), "urlImage" (UIUrlImage), "tackleSurface", "tackleBoxSurface",
// "otherSurface" (RawImage), "feeErrorArea", "destinationArea" (objects), "cancelButton",
// "confirmButton" (UIButton), "colorDataList" (UIConfirmTransferNFTDialogColorData entries).

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogColorData.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

class UIConfirmTransferNFTDialog : public UIGameDialog<UIConfirmTransferNFTDialog, UIConfirmTransferNFTDialogViewModel> {
 public:
  UIConfirmTransferNFTDialog() = default;
  UIConfirmTransferNFTDialog(const UIConfirmTransferNFTDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<UIText> contentText;
  kiv::ComponentLink<UIText> assetIdText;
  kiv::ComponentLink<UIText> feeTitleText;
  kiv::ComponentLink<UIText> accountText;
  kiv::ComponentLink<UIText> feeText;
  kiv::ComponentLink<UIText> errorText;
  kiv::ComponentLink<UIText> destinationText;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::RawImage> tackleSurface;
  kiv::ComponentLink<plat::RawImage> tackleBoxSurface;
  kiv::ComponentLink<plat::RawImage> otherSurface;
  kiv::ComponentLink<plat::Transform> feeErrorArea;
  kiv::ComponentLink<plat::Transform> destinationArea;
  kiv::ComponentLink<UIButton> cancelButton;
  kiv::ComponentLink<UIButton> confirmButton;
  std::vector<UIConfirmTransferNFTDialogColorData> colorDataList;

  /// Asset id, account and destination labels, ResultTransactionHash emptied, then the
  /// picture and the view model's binding together.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The fee-error block, whether the confirm takes presses, then the mode.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Stores `mode` and applies its texts, the fee in its token, the destination block and
  /// the colour entry.
  void SetDisplayMode(const plat::Decimal& feeResult, ETokenType gasFeeTokenType, UIConfirmTransferNFTDialogDisplayMode mode);
  /// Shows the surface of `nftType` alone, gives it the picture and loads it.
  plat::Task<> SetDisplayNftImage(UIConfirmTransferNFTDialogNftType nftType, plat::CancellationToken cancelToken);

  /// Starts OnClickConfirmImplAsync under the decision guard.
  void OnClickConfirm();
  plat::Task<> OnClickConfirmImplAsync(plat::CancellationToken cancelToken);
};

/// The results UIConfirmTransferNFTDialog closes with.
struct UIConfirmTransferNFTDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
