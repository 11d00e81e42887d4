#pragma once
// UITermsOfUseDialog, a document or link dialog: the view (named for templates under its class
// name), the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/document/UITermsOfUseDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UITermsOfUseDialog : public UIGameDialog<UITermsOfUseDialog, UITermsOfUseDialogViewModel> {
 public:
  UITermsOfUseDialog() = default;
  UITermsOfUseDialog(const UITermsOfUseDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
};

/// The results UITermsOfUseDialog closes with.
struct UITermsOfUseDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
