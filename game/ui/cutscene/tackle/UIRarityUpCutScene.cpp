#include "game/ui/cutscene/tackle/UIRarityUpCutScene.h"

#include "game/ui/cutscene/GameCutSceneRegistration.h"

namespace nerolu {

void UIRarityUpCutScene::RegisterComponent() { RegisterGameCutSceneComponent<UIRarityUpCutScene>("UIRarityUpCutScene"); }

}  // namespace nerolu
