#pragma once
// UIAlertDialog: the framework's alert: one decision button, bound to OnClickDecision
// when the dialog is created.

#include "framework/ui/dialog/UIDialogBase.h"

namespace kiv {

class UIAlertDialog : public plat::Cloneable<UIAlertDialog, UIDialogBase> {
 public:
  UIAlertDialog() = default;
  UIAlertDialog(const UIAlertDialog& other) = default;

  /// The first press of a showing takes the latch and starts the close with Decision
  /// (not awaited); later presses do nothing.
  void OnClickDecision();

 protected:
  /// The dialog's creation, then the decision button bound.
  void Awake() override;
};

}  // namespace kiv
