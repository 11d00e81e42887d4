#pragma once
// UINewsDialog, the news dialog: the view (named for templates under its class name), the results
// it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"

namespace nerolu {

class UINewsDialog : public UIGameDialog<UINewsDialog, UINewsDialogViewModel> {
 public:
  UINewsDialog() = default;
  UINewsDialog(const UINewsDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
};

/// The results UINewsDialog closes with.
struct UINewsDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
