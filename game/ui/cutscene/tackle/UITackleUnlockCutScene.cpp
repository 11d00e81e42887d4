#include "game/ui/cutscene/tackle/UITackleUnlockCutScene.h"

#include <utility>
#include <vector>

#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

UITackleUnlockCutScene::UITackleUnlockCutScene(const UITackleUnlockCutScene& other)
    : UIGameCutScene(other),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      skillEffectValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillEffectValue, other)),
      skillRangeValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillRangeValue, other)),
      skillPowerValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillPowerValue, other)) {}

void UITackleUnlockCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UITackleUnlockCutScene>(
      "UITackleUnlockCutScene", {{"OnClickOkBtn", &UITackleUnlockCutScene::OnClickOkBtn}},
      [](UITackleUnlockCutScene& c, const nlohmann::json& j) {
        GameCutSceneLink(j, "urlImage", c.urlImage);
        GameCutSceneLink(j, "skillEffectValue", c.skillEffectValue);
        GameCutSceneLink(j, "skillRangeValue", c.skillRangeValue);
        GameCutSceneLink(j, "skillPowerValue", c.skillPowerValue);
      });
}

void UITackleUnlockCutScene::OnCreated() {
  if (const auto image = urlImage.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&image->gameObject(), GameCutSceneSupport::CutSceneLayer);
}

plat::Task<> UITackleUnlockCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  if (const auto viewModel = CutSceneViewModel()) {
    std::vector<plat::Task<>> parts;
    if (const auto image = urlImage.Get(*this)) parts.push_back(image->InitializeAsync(viewModel->UrlImageViewModel, cancelToken));
    if (const auto effect = skillEffectValue.Get(*this))
      parts.push_back(effect->InitializeAsync(viewModel->SkillEffectViewModel, cancelToken));
    if (const auto range = skillRangeValue.Get(*this))
      parts.push_back(range->InitializeAsync(viewModel->SkillRangeViewModel, cancelToken));
    if (const auto power = skillPowerValue.Get(*this))
      parts.push_back(power->InitializeAsync(viewModel->SkillPowerViewModel, cancelToken));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(std::move(cancelToken));
  co_await pattern;
}

void UITackleUnlockCutScene::OnClickOkBtn() {
  OnPlayEnd();
  const auto viewModel = CutSceneViewModel();
  if (viewModel && viewModel->OnOkButtonAction) ViewTasks().Adopt(viewModel->OnOkButtonAction(GetCancellationTokenOnDestroy()));
}

}  // namespace nerolu
