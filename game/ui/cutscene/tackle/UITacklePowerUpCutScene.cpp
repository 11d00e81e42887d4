/*
 * Makes the power-up cut scene available to templates, adding no handlers or fields.
 */
#include "game/ui/cutscene/tackle/UITacklePowerUpCutScene.h"

#include "game/ui/cutscene/GameCutSceneRegistration.h"

namespace nerolu {

void UITacklePowerUpCutScene::RegisterComponent() { RegisterGameCutSceneComponent<UITacklePowerUpCutScene>("UITacklePowerUpCutScene"); }

}  // namespace nerolu
