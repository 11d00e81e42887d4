#pragma once
// UIFullScreenMovieCutScene, key "FullScreenMovie": a movie over the whole screen. The least
// it needs until it is built in full: it keeps the parameter its InitializeAsync gets and
// shows its object while it plays.

#include <memory>

#include "framework/ui/cutscene/UICutSceneBase.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/movie/UIFullScreenMovieCutSceneParameter.h"

namespace nerolu {

class UIFullScreenMovieCutScene : public UIGameCutScene<UIFullScreenMovieCutScene, void, kiv::UIActiveCutScene> {
 public:
  UIFullScreenMovieCutScene() = default;
  UIFullScreenMovieCutScene(const UIFullScreenMovieCutScene& other) = default;
  /// Names the view for templates under its class name.
  static void RegisterComponent();
  /// Prepares the movie from the parameter (kept).
  plat::Task<> InitializeAsync(UIFullScreenMovieCutSceneParameter parameter, plat::CancellationToken cancelToken);
  using UIGameCutScene::InitializeAsync;
  [[nodiscard]] const std::shared_ptr<UIFullScreenMovieCutSceneParameter>& Parameter() const noexcept { return parameter_; }

 private:
  std::shared_ptr<UIFullScreenMovieCutSceneParameter> parameter_;
};

}  // namespace nerolu
