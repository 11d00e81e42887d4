#include "game/ui/cutscene/tackle/UITacklePowerUpCutScene.h"

#include <string>
#include <utility>

#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/util/ProjectUtil.h"
#include "game/ui/cutscene/CutSceneTemplateReaders.h"
#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Format.h"

namespace nerolu {

namespace {

/// A percentage with its sign and at most two decimals.
std::string PowerUpPercentText(float value) { return plat::Format("{0:+0.##; -0.##; 0;}", value); }

void SetPowerUpPartActive(const std::shared_ptr<plat::Transform>& part, bool isActive) {
  if (part) part->gameObject().SetActive(isActive);
}

}  // namespace

UITacklePowerUpCutScene::UITacklePowerUpCutScene(const UITacklePowerUpCutScene& other)
    : UIGameCutScene(other),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      backRingImage(CutSceneCopyLinks(other.backRingImage, other)),
      frontRingImage(CutSceneCopyLinks(other.frontRingImage, other)),
      skillEffectValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillEffectValue, other)),
      skillRangeValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillRangeValue, other)),
      powerUpValueTxt(kiv::ComponentLink<plat::Text>::CopyFor(other.powerUpValueTxt, other)),
      rangeArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.rangeArea, other)),
      rangeValueTxt(kiv::ComponentLink<plat::Text>::CopyFor(other.rangeValueTxt, other)),
      remainingTimesTxt(kiv::ComponentLink<plat::Text>::CopyFor(other.remainingTimesTxt, other)),
      remainingTimesArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.remainingTimesArea, other)),
      retryBtn(kiv::ComponentLink<plat::Button>::CopyFor(other.retryBtn, other)),
      normalSuccessTimeline(other.normalSuccessTimeline),
      highlySuccessTimeline(other.highlySuccessTimeline) {}

void UITacklePowerUpCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UITacklePowerUpCutScene>(
      "UITacklePowerUpCutScene",
      {{"OnClickRetryBtn", &UITacklePowerUpCutScene::OnClickRetryBtn},
       {"OnClickFinishBtn", &UITacklePowerUpCutScene::OnClickFinishBtn}},
      [](UITacklePowerUpCutScene& c, const nlohmann::json& j) {
        GameCutSceneLink(j, "urlImage", c.urlImage);
        CutSceneLinkList(j, "backRingImage", c.backRingImage);
        CutSceneLinkList(j, "frontRingImage", c.frontRingImage);
        GameCutSceneLink(j, "skillEffectValue", c.skillEffectValue);
        GameCutSceneLink(j, "skillRangeValue", c.skillRangeValue);
        GameCutSceneLink(j, "powerUpValueTxt", c.powerUpValueTxt);
        GameCutSceneLink(j, "rangeArea", c.rangeArea);
        GameCutSceneLink(j, "rangeValueTxt", c.rangeValueTxt);
        GameCutSceneLink(j, "remainingTimesTxt", c.remainingTimesTxt);
        GameCutSceneLink(j, "remainingTimesArea", c.remainingTimesArea);
        GameCutSceneLink(j, "retryBtn", c.retryBtn);
        c.normalSuccessTimeline = CutSceneTimelineAsset(j, "normalSuccessTimeline");
        c.highlySuccessTimeline = CutSceneTimelineAsset(j, "highlySuccessTimeline");
      });
}

void UITacklePowerUpCutScene::OnCreated() {
  for (const auto* rings : {&backRingImage, &frontRingImage}) {
    for (const auto& ring : *rings) {
      if (const auto image = ring.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&image->gameObject(), GameCutSceneSupport::CutSceneLayer);
    }
  }
  if (const auto image = urlImage.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&image->gameObject(), GameCutSceneSupport::CutSceneLayer);
}

plat::Task<> UITacklePowerUpCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto viewModel = CutSceneViewModel();
  if (viewModel) {
    const bool isGreatSuccess =
        viewModel->SkillEffectData &&
        ProjectUtil::IsTacklePowerUpGreatSuccess(viewModel->SkillEffectData->TackleSkillEffectType, viewModel->PowerUpValue);
    const auto timeline = isGreatSuccess ? highlySuccessTimeline : normalSuccessTimeline;
    if (const auto director = TimeLineDirector(); director && timeline) {
      director->set_playableAsset(timeline);
      director->set_time(0.0);
      director->Play();
    }
    std::vector<plat::Task<>> parts;
    if (const auto image = urlImage.Get(*this)) parts.push_back(image->InitializeAsync(viewModel->UrlImageViewModel, cancelToken));
    if (const auto effect = skillEffectValue.Get(*this)) parts.push_back(effect->InitializeAsync(viewModel->SkillEffectData, cancelToken));
    if (const auto range = skillRangeValue.Get(*this)) parts.push_back(range->InitializeAsync(viewModel->SkillRangeData, cancelToken));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
    SetPowerUpValueText(viewModel->PowerUpValue);
    SetPowerUpPartActive(rangeArea.Get(*this), viewModel->MaxRemainingTimes != viewModel->RemainingTimes + 1);
    SetRange(viewModel->MinRange, viewModel->MaxRange);
    SetRemainingTimes(viewModel->RemainingTimes);
  }
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(std::move(cancelToken));
  co_await pattern;
}

void UITacklePowerUpCutScene::SetPowerUpValueText(float value) {
  if (const auto label = powerUpValueTxt.Get(*this)) label->set_text(PowerUpPercentText(value));
}

void UITacklePowerUpCutScene::SetRange(float min, float max) {
  if (const auto label = rangeValueTxt.Get(*this))
    label->set_text(plat::Format("{0}%〜{1}%", PowerUpPercentText(min), PowerUpPercentText(max)));
}

void UITacklePowerUpCutScene::SetRemainingTimes(std::int32_t value) {
  const bool hasRetry = value >= 1;
  if (const auto button = retryBtn.Get(*this)) button->set_interactable(hasRetry);
  SetPowerUpPartActive(remainingTimesArea.Get(*this), hasRetry);
  if (const auto label = remainingTimesTxt.Get(*this)) label->set_text(std::to_string(value));
}

void UITacklePowerUpCutScene::OnClickRetryBtn() {
  const auto viewModel = CutSceneViewModel();
  if (viewModel && viewModel->RetryAction) ViewTasks().Adopt(viewModel->RetryAction(GetCancellationTokenOnDestroy()));
}

void UITacklePowerUpCutScene::OnClickFinishBtn() {
  OnPlayEnd();
  const auto viewModel = CutSceneViewModel();
  if (!viewModel) return;
  if (viewModel->FinishActionAsync) ViewTasks().Adopt(viewModel->FinishActionAsync(GetCancellationTokenOnDestroy()));
  kiv::KivUI::DisplayNotification(kiv::KivLocalize::Str("TackleDetailString", "SuccessfullySkillPowerUp"));
}

}  // namespace nerolu
