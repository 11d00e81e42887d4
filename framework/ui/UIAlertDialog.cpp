/*
 * Closes the dialog with the Decision result when its button is clicked and TryDecide succeeds,
 * without awaiting the close.
 */
#include "framework/ui/UIAlertDialog.h"

namespace kiv {

void UIAlertDialog::OnClickDecision() {
  if (!TryDecide()) return;
  CloseAsync(UIDialogResult::Decision, nullptr, {}).Forget();
}

void UIAlertDialog::Awake() {
  UIDialogBase::Awake();
  ListenButton(DecisionButtonLink(), [](UIDialogBase& dialog) { static_cast<UIAlertDialog&>(dialog).OnClickDecision(); });
}

}  // namespace kiv
