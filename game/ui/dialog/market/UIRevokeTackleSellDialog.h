#pragma once
// UIRevokeTackleSellDialog, key "RevokeTackleSell": confirms withdrawing a listing; opened
// without initialisation. Its confirmation closes with "Decision"; the page then sends the
// withdrawal and reports its outcome itself.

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

  void OnClickConfirm();
};

/// The results UIRevokeTackleSellDialog closes with.
struct UIRevokeTackleSellDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
