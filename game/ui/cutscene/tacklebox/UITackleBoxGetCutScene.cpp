/*
 * Registers the box-get cut scene under its name, without handlers or fields.
 */
#include "game/ui/cutscene/tacklebox/UITackleBoxGetCutScene.h"

#include "game/ui/cutscene/GameCutSceneRegistration.h"

namespace nerolu {

void UITackleBoxGetCutScene::RegisterComponent() { RegisterGameCutSceneComponent<UITackleBoxGetCutScene>("UITackleBoxGetCutScene"); }

}  // namespace nerolu
