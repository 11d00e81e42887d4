#pragma once
// UIWhaleAppearanceDialog, the dialog that announces a whale: the view (named for templates under
// its class name), the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/whale/UIWhaleAppearanceDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

/// Announces a whale; its texts and pictures are its scene's. The decision button closes
/// it with Decision.
class UIWhaleAppearanceDialog : public UIGameDialog<UIWhaleAppearanceDialog, UIWhaleAppearanceDialogViewModel> {
 public:
  UIWhaleAppearanceDialog() = default;
  UIWhaleAppearanceDialog(const UIWhaleAppearanceDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  /// The first press of a showing starts the close with Decision (no callback, the
  /// dialog's destruction token), not awaited; later presses do nothing.
  void OnClickDecision();

 protected:
  void Awake() override;
};

/// The results UIWhaleAppearanceDialog closes with.
struct UIWhaleAppearanceDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
