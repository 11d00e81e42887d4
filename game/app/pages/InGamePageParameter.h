#pragma once
// The in-game page's parameter: how the page opens, a new game (GamePlay) or the return
// to a game the server reports as unfinished (Restart). The title and game-boot pages
// pass Restart; the in-game view model reads GamePlay when the page was opened without
// this parameter.

#include <string>
#include <vector>

#include "framework/page/parameter/IPageParameter.h"

namespace nerolu {

enum class InGameDisplayMode { GamePlay = 0, Restart = 1 };

class InGamePageParameter final : public kiv::IPageParameter {
 public:
  InGameDisplayMode DisplayMode = InGameDisplayMode::GamePlay;

  [[nodiscard]] const std::string& MainSceneAddress() const override { return mainSceneAddress_; }
  [[nodiscard]] const std::vector<SceneData>* AddSceneAddressList() const override { return nullptr; }

 private:
  std::string mainSceneAddress_;
};

}  // namespace nerolu
