/*
 * Registers the unlock cut scene under its name, without handlers or fields.
 */
#include "game/ui/cutscene/tackle/UITackleUnlockCutScene.h"

#include "game/ui/cutscene/GameCutSceneRegistration.h"

namespace nerolu {

void UITackleUnlockCutScene::RegisterComponent() { RegisterGameCutSceneComponent<UITackleUnlockCutScene>("UITackleUnlockCutScene"); }

}  // namespace nerolu
