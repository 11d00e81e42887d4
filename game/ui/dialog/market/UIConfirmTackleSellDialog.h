#pragma once
// UIConfirmTackleSellDialog, key "ConfirmTackleSell": the listing confirmation: the item's
// image in the slot of its kind (tackle, tackle box, other item; the web image loads into
// that slot), "#" and its id, the list price with the token's name, and one group per fee
// (transaction fee, artist royalties, system security, ocean conservation) shown exactly
// when its rate text is not "0", reading the rate and "%". The confirmation runs the
// page's listing with the preview's price, then closes with "Decision"; a failing listing
// (or none) leaves the dialog open.
//
// Template fields (paths from the dialog's object), besides the dialog base's:
// "assetIdText", "listPriceText", "transactionFeeText", "artistRoyaltiesText",
// "systemSecurityText", "oceanConservationText" (UIText), "urlImage" (UIUrlImage),
// "tackleImage", "tackleBoxImage", "otherImage" (RawImage), "transactionFeeArea",
// "artistRoyaltiesArea", "systemSecurityArea", "oceanConservationArea" (objects).

#include <cstdint>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

class UIConfirmTackleSellDialog : public UIGameDialog<UIConfirmTackleSellDialog, UIConfirmTackleSellDialogViewModel> {
 public:
  UIConfirmTackleSellDialog() = default;
  UIConfirmTackleSellDialog(const UIConfirmTackleSellDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIText> assetIdText;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::RawImage> tackleImage;
  kiv::ComponentLink<plat::RawImage> tackleBoxImage;
  kiv::ComponentLink<plat::RawImage> otherImage;
  kiv::ComponentLink<UIText> listPriceText;
  kiv::ComponentLink<plat::Transform> transactionFeeArea;
  kiv::ComponentLink<plat::Transform> artistRoyaltiesArea;
  kiv::ComponentLink<plat::Transform> systemSecurityArea;
  kiv::ComponentLink<plat::Transform> oceanConservationArea;
  kiv::ComponentLink<UIText> transactionFeeText;
  kiv::ComponentLink<UIText> artistRoyaltiesText;
  kiv::ComponentLink<UIText> systemSecurityText;
  kiv::ComponentLink<UIText> oceanConservationText;

  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Shows `group` exactly when `value` is not the text "0", its label reading `value` and "%".
  void SetAreaActive(const kiv::ComponentLink<plat::Transform>& group, const kiv::ComponentLink<UIText>& label,
                     const std::string& value);
  void OnClickConfirm();
  plat::Task<> OnClickConfirmImplAsync(plat::CancellationToken cancelToken);

 private:
  /// Shows the image slot of `kind` alone and makes it the picture's target (another kind
  /// shows none and leaves the target as it was).
  void ShowImageSlot(UIConfirmTackleSellDialogNftType kind);
};

/// The results UIConfirmTackleSellDialog closes with.
struct UIConfirmTackleSellDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
