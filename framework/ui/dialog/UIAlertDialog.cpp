#include "framework/ui/dialog/UIAlertDialog.h"

namespace kiv {

void UIAlertDialog::OnClickDecision() {
  if (!TryDecide()) return;
  // forget: the close holds the dialog (keepAlive) and ends with the dialog's own close
  CloseAsync(UIDialogResult::Decision, nullptr, {}).Forget();
}

void UIAlertDialog::Awake() {
  UIDialogBase::Awake();
  ListenButton(DecisionButtonLink(), [](UIDialogBase& dialog) { static_cast<UIAlertDialog&>(dialog).OnClickDecision(); });
}

}  // namespace kiv
