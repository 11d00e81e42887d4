#pragma once
// UIUnlockDialog: confirms unlocking a tackle's skill: the one cost row, and when the
// unlock is not possible the reason and the buy-zavo offer (TackleBuyZavoRule). The
// decision runs the page's UnlockApiAction once and then closes with "Decision"; without a
// delegate, or when it fails, the dialog stays open.
//
// Template fields, besides the dialog base's: "costPointValue" (UIConsumePointValue),
// "errorMessageText" (UIText), "buyZavoButton" (UIBuyZavo), "decisionButton" (UIButton).
// Handlers: "OnClickDecision", "OnClickCancel".

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/tackle/UIUnlockDialogViewModel.h"
#include "game/ui/parts/wallet/UIBuyZavo.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIUnlockDialog : public UIGameDialog<UIUnlockDialog, UIUnlockDialogViewModel> {
 public:
  UIUnlockDialog() = default;
  UIUnlockDialog(const UIUnlockDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIConsumePointValue> costPointValue;
  kiv::ComponentLink<UIText> errorMessageText;
  kiv::ComponentLink<UIBuyZavo> buyZavoButton;
  kiv::ComponentLink<UIButton> decisionButton;

  /// The cost row, then the view model bound with a first drawing.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The enable state, the error and the buy-zavo offer.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);
};

/// The results UIUnlockDialog closes with.
struct UIUnlockDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
