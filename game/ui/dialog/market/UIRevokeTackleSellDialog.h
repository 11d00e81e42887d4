#pragma once
// UIRevokeTackleSellDialog, a market dialog: the view (named for templates under its class name),
// the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"

namespace nerolu {

class UIRevokeTackleSellDialog : public UIGameDialog<UIRevokeTackleSellDialog, void> {
 public:
  UIRevokeTackleSellDialog() = default;
  UIRevokeTackleSellDialog(const UIRevokeTackleSellDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
};

/// The results UIRevokeTackleSellDialog closes with.
struct UIRevokeTackleSellDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
