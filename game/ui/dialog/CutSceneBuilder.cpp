#include "game/ui/dialog/CutSceneBuilder.h"

#include "game/ui/cutscene/UIAvatarCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIBuyAndOpenCutSceneViewModel.h"
#include "game/ui/cutscene/UICapsuleCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIInGameGetCutSceneViewModel.h"
#include "game/ui/cutscene/UIItemCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIRarityUpCutSceneViewModel.h"
#include "game/ui/cutscene/UIRepairCutSceneViewModel.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"
#include "game/ui/cutscene/UITackleBoxGetCutSceneViewModel.h"
#include "game/ui/cutscene/UITackleBoxOpenCutSceneViewModel.h"
#include "game/ui/cutscene/UITacklePowerUpCutSceneViewModel.h"
#include "game/ui/cutscene/UITackleUnlockCutSceneViewModel.h"
#include "game/ui/cutscene/UITokenCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIWhaleCapturedCutSceneViewModel.h"
#include "game/ui/dialog/overlay/UISampleCutSceneViewModel.h"

namespace nerolu {

void CutSceneBuilder::ContainerBuild(plat::di::ContainerBuilder& builder) {
  builder.Register<UIRewardsCutSceneViewModel>(&UIRewardsCutSceneViewModel::Create);
  builder.Register<UITacklePowerUpCutSceneViewModel>(&UITacklePowerUpCutSceneViewModel::Create);
  builder.Register<UITackleBoxOpenCutSceneViewModel>(&UITackleBoxOpenCutSceneViewModel::Create);
  builder.Register<UIInGameGetCutSceneViewModel>(&UIInGameGetCutSceneViewModel::Create);
  builder.Register<UIRepairCutSceneViewModel>(&UIRepairCutSceneViewModel::Create);
  builder.Register<UIRarityUpCutSceneViewModel>(&UIRarityUpCutSceneViewModel::Create);
  builder.Register<UITackleUnlockCutSceneViewModel>(&UITackleUnlockCutSceneViewModel::Create);
  builder.Register<UITackleBoxGetCutSceneViewModel>(&UITackleBoxGetCutSceneViewModel::Create);
  builder.Register<UIItemCraftCutSceneViewModel>(&UIItemCraftCutSceneViewModel::Create);
  builder.Register<UITokenCraftCutSceneViewModel>(&UITokenCraftCutSceneViewModel::Create);
  builder.Register<UICapsuleCraftCutSceneViewModel>(&UICapsuleCraftCutSceneViewModel::Create);
  builder.Register<UIAvatarCraftCutSceneViewModel>(&UIAvatarCraftCutSceneViewModel::Create);
  builder.Register<UIWhaleCapturedCutSceneViewModel>(&UIWhaleCapturedCutSceneViewModel::Create);
  builder.Register<UISampleCutSceneViewModel>(&UISampleCutSceneViewModel::Create);
  builder.Register<UIBuyAndOpenCutSceneViewModel>(&UIBuyAndOpenCutSceneViewModel::Create);
}

}  // namespace nerolu
