#include "game/ui/cutscene/rewards/UIWarningCutScene.h"

#include <utility>

#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

UIWarningCutScene::UIWarningCutScene(const UIWarningCutScene& other)
    : UIGameCutScene(other), bg(kiv::ComponentLink<plat::Image>::CopyFor(other.bg, other)) {}

void UIWarningCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UIWarningCutScene>(
      "UIWarningCutScene",
      {{"OnClickCancelBtn", &UIWarningCutScene::OnClickCancelBtn}, {"OnClickOKBtn", &UIWarningCutScene::OnClickOKBtn}},
      [](UIWarningCutScene& c, const nlohmann::json& j) { GameCutSceneLink(j, "bg", c.bg); });
}

void UIWarningCutScene::OnCreated() {
  if (const auto image = bg.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&image->gameObject(), GameCutSceneSupport::CutSceneLayer);
}

void UIWarningCutScene::Initialize(std::function<void()> onClickCancelBtnAction) {
  NoteCall("Initialize", {});
  _onClickCancelBtnAction = std::move(onClickCancelBtnAction);
}

void UIWarningCutScene::OnClickCancelBtn() {
  if (_onClickCancelBtnAction) _onClickCancelBtnAction();
  OnPlayEnd();
}

void UIWarningCutScene::OnClickOKBtn() { OnPlayEnd(); }

}  // namespace nerolu
