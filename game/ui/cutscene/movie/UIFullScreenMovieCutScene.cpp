#include "game/ui/cutscene/movie/UIFullScreenMovieCutScene.h"

#include <utility>

#include "game/ui/cutscene/GameCutSceneRegistration.h"

namespace nerolu {

void UIFullScreenMovieCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UIFullScreenMovieCutScene>("UIFullScreenMovieCutScene");
}

plat::Task<> UIFullScreenMovieCutScene::InitializeAsync(UIFullScreenMovieCutSceneParameter parameter,
                                                        plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  parameter_ = std::make_shared<UIFullScreenMovieCutSceneParameter>(std::move(parameter));
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
