/*
 * Makes the game's cut-scene views available to templates in one call. It prepares the shared
 * sorting layers and then runs each listed view's own registration. The call has to come before a
 * template that names one of these views is instantiated.
 */
#include "game/ui/cutscene/GameCutSceneViews.h"

#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "game/ui/cutscene/buyandopen/UIBuyAndOpenCutScene.h"
#include "game/ui/cutscene/craft/UIAvatarCraftCutScene.h"
#include "game/ui/cutscene/craft/UICapsuleCraftCutScene.h"
#include "game/ui/cutscene/craft/UIItemCraftCutScene.h"
#include "game/ui/cutscene/craft/UITokenCraftCutScene.h"
#include "game/ui/cutscene/ingame/UIDrawLine.h"
#include "game/ui/cutscene/ingame/UIInGameGetCutScene.h"
#include "game/ui/cutscene/movie/UIFullScreenMovieCutScene.h"
#include "game/ui/cutscene/rewards/UIRewardsCutScene.h"
#include "game/ui/cutscene/rewards/UIWarningCutScene.h"
#include "game/ui/cutscene/tackle/UIRarityUpCutScene.h"
#include "game/ui/cutscene/tackle/UIRepairCutScene.h"
#include "game/ui/cutscene/tackle/UITacklePowerUpCutScene.h"
#include "game/ui/cutscene/tackle/UITackleUnlockCutScene.h"
#include "game/ui/cutscene/tacklebox/UITackleBoxGetCutScene.h"
#include "game/ui/cutscene/tacklebox/UITackleBoxOpenCutScene.h"
#include "game/ui/cutscene/whale/UIWhaleCapturedCutScene.h"

namespace nerolu {

void GameCutSceneViews::RegisterComponents() {
  // Layers come before views: a view made from a template moves its parts to them by name in
  // OnCreated, so they must exist by then.
  GameCutSceneSupport::EnsureSortingLayers();
  // A new view needs its own line in this list. Registration also fills the table FindHandler
  // searches; with that table empty only "Close" is found, and a button naming another handler
  // fails the view's creation.
  UIRewardsCutScene::RegisterComponent();
  UITacklePowerUpCutScene::RegisterComponent();
  UITackleBoxOpenCutScene::RegisterComponent();
  UIRepairCutScene::RegisterComponent();
  UIRarityUpCutScene::RegisterComponent();
  UITackleUnlockCutScene::RegisterComponent();
  UITackleBoxGetCutScene::RegisterComponent();
  UIItemCraftCutScene::RegisterComponent();
  UITokenCraftCutScene::RegisterComponent();
  UICapsuleCraftCutScene::RegisterComponent();
  UIAvatarCraftCutScene::RegisterComponent();
  UIWhaleCapturedCutScene::RegisterComponent();
  UIBuyAndOpenCutScene::RegisterComponent();
  UIInGameGetCutScene::RegisterComponent();
  UIDrawLine::RegisterComponent();
  UIWarningCutScene::RegisterComponent();
  UIFullScreenMovieCutScene::RegisterComponent();
}

}  // namespace nerolu
