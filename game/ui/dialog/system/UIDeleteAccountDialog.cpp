/*
 * Connects the template's "OnClickConfirm" to a guarded close with the dialog's decision result;
 * no account data is touched here, the press only reports the choice.
 */
#include "game/ui/dialog/system/UIDeleteAccountDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIDeleteAccountDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIDeleteAccountDialog>("UIDeleteAccountDialog", {{"OnClickConfirm", &UIDeleteAccountDialog::OnClickConfirm}});
}

void UIDeleteAccountDialog::OnClickConfirm() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> close = CloseAsync(UIDeleteAccountDialogResult::Decision, nullptr, token);
    co_await close;
  });
}

}  // namespace nerolu
