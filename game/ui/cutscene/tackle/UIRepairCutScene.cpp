/*
 * Registers the repair cut scene by name, with no handlers or fields.
 */
#include "game/ui/cutscene/tackle/UIRepairCutScene.h"

#include "game/ui/cutscene/GameCutSceneRegistration.h"

namespace nerolu {

void UIRepairCutScene::RegisterComponent() { RegisterGameCutSceneComponent<UIRepairCutScene>("UIRepairCutScene"); }

}  // namespace nerolu
