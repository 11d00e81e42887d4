#pragma once
// UITransactionSubmitDialog, a wallet dialog: the view (named for templates under its class name),
// the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UITransactionSubmitDialog : public UIGameDialog<UITransactionSubmitDialog, UITransactionSubmitDialogViewModel> {
 public:
  UITransactionSubmitDialog() = default;
  UITransactionSubmitDialog(const UITransactionSubmitDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
};

/// The results UITransactionSubmitDialog closes with.
struct UITransactionSubmitDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
