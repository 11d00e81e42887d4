#pragma once
// UIExternalLinkDialog, a document or link dialog: the view (named for templates under its class
// name), the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/document/UIExternalLinkDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIExternalLinkDialog : public UIGameDialog<UIExternalLinkDialog, UIExternalLinkDialogViewModel> {
 public:
  UIExternalLinkDialog() = default;
  UIExternalLinkDialog(const UIExternalLinkDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
};

/// The results UIExternalLinkDialog closes with.
struct UIExternalLinkDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
