#pragma once
// UITransferNFTDialog, key "TransferNFT": the NFT start dialog of the moves between
// spending and the wallet. It shows the NFT's picture on the surface of its kind (tackle,
// tackle box, other item) with that kind's minimum image-area height, "#" and the asset id,
// and for a tackle its level and hearts; the decision runs the road's action once (a
// second press while it runs counts for nothing) and closes with "Decision" whatever it
// answers (the confirmation shows a refusal). Cancel is the dialog base's.
//
// Handlers a template names: "OnClickDecision" and the base's "OnClickCancel". Template
// fields (paths from the dialog's object), besides the dialog base's: "bgImage" (Image),
// "headerText", "contentText", "assetIdText", "levelText" (UIText), "urlImage" (UIUrlImage),
// "imageArea" (the image area's RectTransform), "tackleSurface", "tackleBoxSurface",
// "otherSurface" (RawImage), "statusArea" (object), "tackleHp" (UITackleHp),
// "cancelButton", "decisionButton" (UIButton), "colorDataList" (UITransferNFTDialogColorData
// entries).

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/card/status/UITackleHp.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogColorData.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

class UITransferNFTDialog : public UIGameDialog<UITransferNFTDialog, UITransferNFTDialogViewModel> {
 public:
  static constexpr float TackleContentAreaMinHeight = 600;
  static constexpr float TackleBoxContentAreaMinHeight = 600;
  static constexpr float OtherContentAreaMinHeight = 750;

  UITransferNFTDialog() = default;
  UITransferNFTDialog(const UITransferNFTDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<UIText> headerText;
  kiv::ComponentLink<UIText> contentText;
  kiv::ComponentLink<UIText> assetIdText;
  kiv::ComponentLink<UIText> levelText;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::RectTransform> imageArea;
  kiv::ComponentLink<plat::RawImage> tackleSurface;
  kiv::ComponentLink<plat::RawImage> tackleBoxSurface;
  kiv::ComponentLink<plat::RawImage> otherSurface;
  kiv::ComponentLink<plat::Transform> statusArea;
  kiv::ComponentLink<UITackleHp> tackleHp;
  kiv::ComponentLink<UIButton> cancelButton;
  kiv::ComponentLink<UIButton> decisionButton;
  std::vector<UITransferNFTDialogColorData> colorDataList;

  /// The mode, then the view model bound with an immediate redraw.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Asset id, level, hearts, the status area and picture surface of the kind, the picture.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Stores `mode` and applies its texts and colour entry.
  void SetDisplayMode(UITransferNFTDialogDisplayMode mode);

  /// Starts OnClickDecisionImplAsync under the decision guard.
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken cancelToken);
};

/// The results UITransferNFTDialog closes with.
struct UITransferNFTDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
