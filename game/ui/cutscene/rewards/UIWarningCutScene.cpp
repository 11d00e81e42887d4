/*
 * Ends the play from either of two buttons, the cancel button first running the action that
 * Initialize stored.
 */
#include "game/ui/cutscene/rewards/UIWarningCutScene.h"

#include <utility>

#include "game/ui/cutscene/GameCutSceneRegistration.h"

namespace nerolu {

void UIWarningCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UIWarningCutScene>("UIWarningCutScene",
                                                   {{"OnClickCancelButton", &UIWarningCutScene::OnClickCancelButton},
                                                    {"OnClickOkButton", &UIWarningCutScene::OnClickOkButton}});
}

// A later call replaces the action; with an empty one, cancel does the same as OK.
void UIWarningCutScene::Initialize(std::function<void()> onClickCancelBtnAction) {
  NoteCall("Initialize", {});
  onClickCancelBtnAction_ = std::move(onClickCancelBtnAction);
}

void UIWarningCutScene::OnClickCancelButton() {
  // Runs before OnPlayEnd, so the action finds the play not yet ended by this press.
  if (onClickCancelBtnAction_) onClickCancelBtnAction_();
  OnPlayEnd();
}

void UIWarningCutScene::OnClickOkButton() { OnPlayEnd(); }

}  // namespace nerolu
