/*
 * Connects the template's "OnClickDecision" to a guarded close with the dialog's decision result;
 * no cache is touched here, the press only reports the choice.
 */
#include "game/ui/dialog/system/UICacheClearDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UICacheClearDialog::RegisterComponent() {
  RegisterGameDialogComponent<UICacheClearDialog>("UICacheClearDialog", {{"OnClickDecision", &UICacheClearDialog::OnClickDecision}});
}

void UICacheClearDialog::OnClickDecision() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> close = CloseAsync(UICacheClearDialogResult::Decision, nullptr, token);
    co_await close;
  });
}

}  // namespace nerolu
