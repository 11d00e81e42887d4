#include "game/ui/cutscene/GameCutSceneViews.h"

#include <utility>

#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

void UIWarningCutScene::Initialize(std::function<void()> onClickCancelBtnAction) {
  NoteCall("Initialize", {});
  onClickCancelBtnAction_ = std::move(onClickCancelBtnAction);
}

void UIWarningCutScene::OnClickCancelButton() {
  if (onClickCancelBtnAction_) onClickCancelBtnAction_();
  OnPlayEnd();
}

void UIWarningCutScene::OnClickOkButton() { OnPlayEnd(); }

plat::Task<> UIFullScreenMovieCutScene::InitializeAsync(UIFullScreenMovieCutSceneParameter parameter,
                                                        plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  parameter_ = std::make_shared<UIFullScreenMovieCutSceneParameter>(std::move(parameter));
  return plat::Task<>::CompletedTask();
}

void GameCutSceneViews::RegisterComponents() {
  plat::ComponentRegistry::Register<UIRewardsCutScene>("UIRewardsCutScene");
  plat::ComponentRegistry::Register<UITacklePowerUpCutScene>("UITacklePowerUpCutScene");
  plat::ComponentRegistry::Register<UITackleBoxOpenCutScene>("UITackleBoxOpenCutScene");
  plat::ComponentRegistry::Register<UIRepairCutScene>("UIRepairCutScene");
  plat::ComponentRegistry::Register<UIRarityUpCutScene>("UIRarityUpCutScene");
  plat::ComponentRegistry::Register<UITackleUnlockCutScene>("UITackleUnlockCutScene");
  plat::ComponentRegistry::Register<UITackleBoxGetCutScene>("UITackleBoxGetCutScene");
  plat::ComponentRegistry::Register<UIItemCraftCutScene>("UIItemCraftCutScene");
  plat::ComponentRegistry::Register<UITokenCraftCutScene>("UITokenCraftCutScene");
  plat::ComponentRegistry::Register<UICapsuleCraftCutScene>("UICapsuleCraftCutScene");
  plat::ComponentRegistry::Register<UIAvatarCraftCutScene>("UIAvatarCraftCutScene");
  plat::ComponentRegistry::Register<UIWhaleCapturedCutScene>("UIWhaleCapturedCutScene");
  plat::ComponentRegistry::Register<UIBuyAndOpenCutScene>("UIBuyAndOpenCutScene");
  plat::ComponentRegistry::Register<UIInGameGetCutScene>("UIInGameGetCutScene");
  plat::ComponentRegistry::Register<UIWarningCutScene>("UIWarningCutScene");
  plat::ComponentRegistry::Register<UIFullScreenMovieCutScene>("UIFullScreenMovieCutScene");
}

}  // namespace nerolu
