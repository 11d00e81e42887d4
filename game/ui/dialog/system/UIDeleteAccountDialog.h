#pragma once
// UIDeleteAccountDialog, a system dialog: the view (named for templates under its class name), the
// results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"

namespace nerolu {

class UIDeleteAccountDialog : public UIGameDialog<UIDeleteAccountDialog, void> {
 public:
  UIDeleteAccountDialog() = default;
  UIDeleteAccountDialog(const UIDeleteAccountDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields
  /// and its handlers ("OnClickConfirm").
  static void RegisterComponent();

  /// Closes with "Decision" (under the decision guard: a second press while the close runs
  /// is ignored).
  void OnClickConfirm();
};

/// The results UIDeleteAccountDialog closes with.
struct UIDeleteAccountDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
