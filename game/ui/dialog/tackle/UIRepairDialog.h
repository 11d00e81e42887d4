#pragma once
// UIRepairDialog: confirms a tackle repair, with an information balloon that the
// information button shows and hides in turn. The decision closes with "Decision" (the
// repair page repairs then); Cancel (the base's) closes with "Cancel".
//
// Template fields, besides the dialog base's: "helpPopup" (UIHelpPopup), "helpPopupBg"
// (its background, not driven here). Handlers: "OnClickInformationBtn", "OnClickDecision",
// "OnClickCancel".

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/tackle/UIRepairDialogViewModel.h"
#include "game/ui/help/UIHelpPopup.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIRepairDialog : public UIGameDialog<UIRepairDialog, UIRepairDialogViewModel> {
 public:
  UIRepairDialog() = default;
  UIRepairDialog(const UIRepairDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIHelpPopup> helpPopup;
  kiv::ComponentLink<plat::Transform> helpPopupBg;

  /// The balloon initialised with its content, then the view model bound.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Shows the balloon when hidden, hides it when shown.
  void OnClickInformationBtn();
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);
};

/// The results UIRepairDialog closes with.
struct UIRepairDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
