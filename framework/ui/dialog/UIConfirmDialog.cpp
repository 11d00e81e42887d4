#include "framework/ui/dialog/UIConfirmDialog.h"

namespace kiv {

void UIConfirmDialog::OnClickDecision() {
  if (!TryDecide()) return;
  // forget: the close holds the dialog (keepAlive) and ends with the dialog's own close
  OnClickDecisionAsync(UIDialogResult::Decision, {}).Forget();
}

plat::Task<> UIConfirmDialog::OnClickDecisionAsync(std::int64_t result, plat::CancellationToken) {
  return CloseAsync(result, nullptr, DestroyCancellationToken());
}

void UIConfirmDialog::Awake() {
  UIDialogBase::Awake();
  ListenButton(DecisionButtonLink(),
               [](UIDialogBase& dialog) { static_cast<UIConfirmDialog&>(dialog).OnClickDecision(); });
}

}  // namespace kiv
