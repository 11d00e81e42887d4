/*
 * Ties the template's confirm event to a decision whose one effect is closing the dialog with a
 * result.
 */
#include "game/ui/dialog/market/UIRevokeTackleSellDialog.h"

#include <utility>

#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIRevokeTackleSellDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIRevokeTackleSellDialog>("UIRevokeTackleSellDialog",
                                                        {{"OnClickConfirm", &UIRevokeTackleSellDialog::OnClickConfirm}});
}

void UIRevokeTackleSellDialog::OnClickConfirm() {
  // The callback holds the dialog weakly and ends quietly if it is gone; the locked pointer then
  // keeps it alive until the close finishes.
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> close = self->CloseAsync(UIRevokeTackleSellDialogResult::Decision, nullptr, std::move(token));
    co_await close;
  });
}

}  // namespace nerolu
