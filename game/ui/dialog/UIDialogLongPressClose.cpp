/*
 * Turns a held left press into a timed wait that ends in the dialog's cancel. holdSource_ is the
 * shared state: BeginPress fills it, EndPress cancels and clears it, and the waiting task clears
 * it once the time is up. The task heeds two tokens, the scope's for the component's life and the
 * hold's for this press and its page. The dialog is looked up only after the wait, so the checks
 * see its state at that moment.
 */
#include "game/ui/dialog/UIDialogLongPressClose.h"

#include <chrono>
#include <vector>

#include "framework/page/facade/KivPage.h"
#include "framework/ui/dialog/UIDialogBase.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

std::shared_ptr<kiv::UIDialogBase> UIDialogLongPressClose::Dialog() const {
  // The search starts at the panel's own object, so a dialog component there wins over one further
  // up.
  for (const plat::GameObject* at = gameObjectOrNull(); at; at = at->parent()) {
    if (auto dialog = at->GetComponent<kiv::UIDialogBase>()) return dialog;
  }
  return nullptr;
}

void UIDialogLongPressClose::OnPointerDown(const plat::PointerEventData& eventData) {
  if (eventData.button == plat::PointerButton::Left) BeginPress();
}

void UIDialogLongPressClose::OnPointerUp(const plat::PointerEventData&) { EndPress(); }

void UIDialogLongPressClose::BeginPress() {
  EndPress();
  std::vector<plat::CancellationToken> tokens;
  // Without a current page the list stays empty, and the hold is then cancelled by EndPress or the
  // scope alone.
  if (const auto page = kiv::KivPage::GetCurrentPageCancelToken()) tokens.push_back(*page);
  holdSource_.emplace(plat::CancellationTokenSource::CreateLinkedTokenSource(tokens));
  const auto settings = ProjectUtil::GetProjectSettings();
  // Without settings the time is 0 ms, so a press closes the dialog without having to be held.
  const std::chrono::milliseconds holdTime{settings ? settings->touchCloseTimeMilliseconds : 0};
  std::weak_ptr<UIDialogLongPressClose> weakSelf =
      std::static_pointer_cast<UIDialogLongPressClose>(WeakSelf().lock());
  tasks_.Start(plat::BindWeak(weakSelf,
                              [holdTime](plat::WeakRef<UIDialogLongPressClose> self, plat::CancellationToken scopeToken,
                                         plat::CancellationToken holdToken) -> plat::Task<> {
                                auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scopeToken, holdToken});
                                co_await plat::Delay(holdTime, plat::DelayType::DeltaTime, plat::PlayerLoopTiming::Update,
                                                     linked.Token());
                                // Cleared before the close, so that the release, or an OnDisable
                                // set off by the close, finds no hold left to cancel.
                                self->holdSource_.reset();
                                self->CloseDialog();
                              }),
               holdSource_->Token());
}

void UIDialogLongPressClose::EndPress() {
  if (!holdSource_) return;
  holdSource_->Cancel();
  holdSource_.reset();
}

void UIDialogLongPressClose::CloseDialog() {
  const auto dialog = Dialog();
  if (!dialog || !dialog->IsAlive() || dialog->IsDecided()) return;
  // A dialog that is not an IGameDialogView has no TakesPresses to ask; for it the checks above
  // decide alone.
  if (const auto* game = dynamic_cast<const IGameDialogView*>(dialog.get()); game && !game->TakesPresses()) return;
  dialog->OnClickCancel();
}

// A panel switched off during a press drops the hold, so the wait does not run on without it.
void UIDialogLongPressClose::OnDisable() { EndPress(); }

void UIDialogLongPressClose::OnDestroy() {
  EndPress();
  tasks_.Dispose();
}

}  // namespace nerolu
