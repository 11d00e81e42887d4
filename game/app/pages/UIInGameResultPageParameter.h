#pragma once
// UIInGameResultPageParameter: what the page "in_game_result" opens with after a game:
// the server's finish result (null when the finish call brought none). It lives here,
// below both pages that open the result page (the fishing game and the home page's turbo
// game).

#include <memory>
#include <string>
#include <vector>

#include "framework/page/parameter/IPageParameter.h"
#include "game/protocol/FishingRecords.h"

namespace nerolu {

class UIInGameResultPageParameter final : public kiv::IPageParameter {
 public:
  std::shared_ptr<::nerolu::FinishGameApiResult> FinishGameApiResult;

  [[nodiscard]] const std::string& MainSceneAddress() const override { return mainSceneAddress_; }
  [[nodiscard]] const std::vector<SceneData>* AddSceneAddressList() const override { return nullptr; }

 private:
  std::string mainSceneAddress_;
};

}  // namespace nerolu
