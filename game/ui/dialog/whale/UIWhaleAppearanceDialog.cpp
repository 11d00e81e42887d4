/*
 * Wires the decision button in Awake, after the base's own Awake, and turns the first accepted
 * press into a close that runs as a view task.
 */
#include "game/ui/dialog/whale/UIWhaleAppearanceDialog.h"

#include "framework/ui/dialog/UIDialogResult.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIWhaleAppearanceDialog::Awake() {
  UIGameDialog::Awake();
  ListenButton(DecisionButtonLink(), [](kiv::UIDialogBase& d) { static_cast<UIWhaleAppearanceDialog&>(d).OnClickDecision(); });
}

void UIWhaleAppearanceDialog::OnClickDecision() {
  // TryDecide is the gate that stops a second press from starting another close.
  if (!TryDecide()) return;
  // The task keeps a weak reference until it runs; the locked pointer then holds the dialog
  // through the whole close.
  ViewTasks().Start([weak = WeakSelfOf(*this), token = DestroyCancellationToken()](plat::CancellationToken) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> close = self->CloseAsync(kiv::UIDialogResult::Decision, nullptr, token);
    co_await close;
  });
}

void UIWhaleAppearanceDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIWhaleAppearanceDialog>("UIWhaleAppearanceDialog");
}

void UIWhaleAppearanceDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIWhaleAppearanceDialogViewModel>();
}

}  // namespace nerolu
