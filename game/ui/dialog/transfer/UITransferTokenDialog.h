#pragma once
// UITransferTokenDialog, key "TransferToken": the token amount dialog of the moves between
// spending and the wallet. It shows the token, the amount available (cut toward zero to
// the token's display places) and an amount field with an all button that writes that
// same amount; the decision reads the field strictly (TokenAmountText), writes AmountValue
// and runs the road's action: TransferMode closes with "Decision" whatever the action
// answers (the confirmation shows a refusal); DepositMode shows a failed fee estimate under
// the field and stays open, else closes with "Decision". A second press while the action
// runs counts for nothing. Cancel is the dialog base's.
//
// Handlers a template names: "OnClickAllBtn", "OnClickDecision" and the base's
// "OnClickCancel". Template fields (paths from the dialog's object), besides the dialog
// base's: "bgImage" (Image), "headerText", "contentText", "availableText" (UIText),
// "tokenImg" (UITokenImg: the token row's icon), "amountInput" (UIInputField), "allButton",
// "cancelButton", "decisionButton" (UIButton), "colorDataList" (UITransferTokenDialogColorData
// entries).

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogColorData.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UITransferTokenDialog : public UIGameDialog<UITransferTokenDialog, UITransferTokenDialogViewModel> {
 public:
  UITransferTokenDialog() = default;
  UITransferTokenDialog(const UITransferTokenDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<UIText> headerText;
  kiv::ComponentLink<UIText> contentText;
  kiv::ComponentLink<UIText> availableText;
  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<UIInputField> amountInput;
  kiv::ComponentLink<UIButton> allButton;
  kiv::ComponentLink<UIButton> cancelButton;
  kiv::ComponentLink<UIButton> decisionButton;
  std::vector<UITransferTokenDialogColorData> colorDataList;

  /// Empties the field and its error, the mode's texts and colours, the token icon, then
  /// the view model bound with an immediate redraw.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The available amount.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Stores `mode` and applies its texts and colour entry.
  void SetDisplayMode(UITransferTokenDialogDisplayMode mode);

  /// Writes the available amount into the field.
  void OnClickAllBtn();
  /// Reads the field into AmountValue; false (with the error under the field) unless it
  /// reads as an amount above zero.
  bool IsInputFieldsValid();
  /// Starts OnClickDecisionImplAsync under the decision guard.
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken cancelToken);

 private:
  void ShowInputError(const std::string& detail);
};

/// The results UITransferTokenDialog closes with.
struct UITransferTokenDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
