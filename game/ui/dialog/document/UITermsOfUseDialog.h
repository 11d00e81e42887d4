#pragma once
// UITermsOfUseDialog, the dialog that shows the terms of use (key "TermsOfUse"): the view (named for templates
// under its class name), the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/document/UITermsOfUseDialogViewModel.h"
#include "game/ui/dialog/document/UIDocumentDialog.h"
#include "platform/di/Container.h"

namespace nerolu {

/// Shows `Content` of its view model; closes only through cancel.
class UITermsOfUseDialog : public UIDocumentDialog<UITermsOfUseDialog, UITermsOfUseDialogViewModel> {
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
  static constexpr std::int64_t Cancel = kiv::Kiv::H("Cancel");
};

}  // namespace nerolu
