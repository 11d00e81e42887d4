#include "game/ui/cutscene/rewards/UIRewardsCutScene.h"

#include "game/ui/cutscene/GameCutSceneRegistration.h"

namespace nerolu {

void UIRewardsCutScene::RegisterComponent() { RegisterGameCutSceneComponent<UIRewardsCutScene>("UIRewardsCutScene"); }

}  // namespace nerolu
