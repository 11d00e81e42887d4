#pragma once
// UICacheClearDialog, a system dialog: the view (named for templates under its class name), the
// results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"

namespace nerolu {

class UICacheClearDialog : public UIGameDialog<UICacheClearDialog, void> {
 public:
  UICacheClearDialog() = default;
  UICacheClearDialog(const UICacheClearDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields
  /// and its handlers ("OnClickDecision").
  static void RegisterComponent();

  /// Closes with "CacheClear" (under the decision guard: a second press while the close runs
  /// is ignored).
  void OnClickDecision();
};

/// The results UICacheClearDialog closes with.
struct UICacheClearDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("CacheClear");
};

}  // namespace nerolu
