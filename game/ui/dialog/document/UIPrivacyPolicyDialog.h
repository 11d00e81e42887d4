#pragma once
// UIPrivacyPolicyDialog, the dialog that shows the privacy policy (key "PrivacyPolicy"): the view (named for templates
// under its class name), the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/document/UIPrivacyPolicyDialogViewModel.h"
#include "game/ui/dialog/document/UIDocumentDialog.h"
#include "platform/di/Container.h"

namespace nerolu {

/// Shows `Content` of its view model; closes only through cancel.
class UIPrivacyPolicyDialog : public UIDocumentDialog<UIPrivacyPolicyDialog, UIPrivacyPolicyDialogViewModel> {
 public:
  UIPrivacyPolicyDialog() = default;
  UIPrivacyPolicyDialog(const UIPrivacyPolicyDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
};

/// The results UIPrivacyPolicyDialog closes with.
struct UIPrivacyPolicyDialogResult {
  static constexpr std::int64_t Cancel = kiv::Kiv::H("Cancel");
};

}  // namespace nerolu
