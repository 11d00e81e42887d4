#pragma once
// UIRecoveryPhraseErrorDialog, a wallet dialog: the view (named for templates under its class
// name), the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"

namespace nerolu {

class UIRecoveryPhraseErrorDialog : public UIGameDialog<UIRecoveryPhraseErrorDialog, void> {
 public:
  UIRecoveryPhraseErrorDialog() = default;
  UIRecoveryPhraseErrorDialog(const UIRecoveryPhraseErrorDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
};

/// The results UIRecoveryPhraseErrorDialog closes with.
struct UIRecoveryPhraseErrorDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
