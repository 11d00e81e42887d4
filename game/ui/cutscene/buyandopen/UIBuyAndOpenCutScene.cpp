#include "game/ui/cutscene/buyandopen/UIBuyAndOpenCutScene.h"

#include "game/ui/cutscene/GameCutSceneRegistration.h"

namespace nerolu {

void UIBuyAndOpenCutScene::RegisterComponent() { RegisterGameCutSceneComponent<UIBuyAndOpenCutScene>("UIBuyAndOpenCutScene"); }

}  // namespace nerolu
