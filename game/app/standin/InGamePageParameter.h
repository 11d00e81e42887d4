#pragma once
// The in-game page's parameter, until the in-game layer brings its page: how the page
// opens (a new game, or the return to a running one).

#include <string>
#include <vector>

#include "framework/page/IPageParameter.h"

namespace nerolu {

enum class InGameDisplayMode { Normal = 0, Restart = 1 };

class InGamePageParameter final : public kiv::IPageParameter {
 public:
  InGameDisplayMode DisplayMode = InGameDisplayMode::Normal;

  [[nodiscard]] const std::string& MainSceneAddress() const override { return mainSceneAddress_; }
  [[nodiscard]] const std::vector<SceneData>* AddSceneAddressList() const override { return nullptr; }

 private:
  std::string mainSceneAddress_;
};

}  // namespace nerolu
