/*
 * Makes the box-opening cut scene available to templates, adding no handlers or fields.
 */
#include "game/ui/cutscene/tacklebox/UITackleBoxOpenCutScene.h"

#include "game/ui/cutscene/GameCutSceneRegistration.h"

namespace nerolu {

void UITackleBoxOpenCutScene::RegisterComponent() { RegisterGameCutSceneComponent<UITackleBoxOpenCutScene>("UITackleBoxOpenCutScene"); }

}  // namespace nerolu
