#include "game/ui/cutscene/tackle/UIRepairCutScene.h"

#include <utility>

#include "game/ui/cutscene/CutSceneTemplateReaders.h"
#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"

namespace nerolu {

UIRepairCutScene::UIRepairCutScene(const UIRepairCutScene& other)
    : UIGameCutScene(other),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      tackleHp(kiv::ComponentLink<UITackleHp>::CopyFor(other.tackleHp, other)),
      lightImage(kiv::ComponentLink<plat::Image>::CopyFor(other.lightImage, other)),
      repairTimeline(other.repairTimeline),
      repairToRarityUpTimeline(other.repairToRarityUpTimeline) {}

void UIRepairCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UIRepairCutScene>(
      "UIRepairCutScene",
      {{"OnClickCloseBtn", &UIRepairCutScene::OnClickCloseBtn},
       {"OnPlayEndCutScene", &UIRepairCutScene::OnPlayEndCutScene},
       {"SetRepairedTackleHp", &UIRepairCutScene::SetRepairedTackleHp}},
      [](UIRepairCutScene& c, const nlohmann::json& j) {
        GameCutSceneLink(j, "urlImage", c.urlImage);
        GameCutSceneLink(j, "tackleHp", c.tackleHp);
        GameCutSceneLink(j, "lightImage", c.lightImage);
        c.repairTimeline = CutSceneTimelineAsset(j, "repairTimeline");
        c.repairToRarityUpTimeline = CutSceneTimelineAsset(j, "repairToRarityUpTimeline");
      });
}

void UIRepairCutScene::OnCreated() {
  if (const auto image = urlImage.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&image->gameObject(), GameCutSceneSupport::CutSceneLayer);
  if (const auto light = lightImage.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&light->gameObject(), GameCutSceneSupport::CutSceneLayer);
}

void UIRepairCutScene::StartOwnTimeline(const std::shared_ptr<plat::TimelineAsset>& timeline) {
  const auto director = TimeLineDirector();
  if (!director || !timeline) return;
  director->set_playableAsset(timeline);
  director->set_time(0.0);
  director->Play();
}

plat::Task<> UIRepairCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  StartOwnTimeline(repairTimeline);
  const auto viewModel = CutSceneViewModel();
  if (viewModel) {
    if (const auto image = urlImage.Get(*this)) {
      plat::Task<> picture = image->InitializeAsync(viewModel->UrlImageViewModel, cancelToken);
      co_await picture;
    }
    if (const auto hearts = tackleHp.Get(*this)) hearts->SetHp(viewModel->PreRepairTackleHp, false, viewModel->IsBroken);
  }
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(std::move(cancelToken));
  co_await pattern;
}

void UIRepairCutScene::SetRepairedTackleHp() {
  const auto viewModel = CutSceneViewModel();
  const auto hearts = tackleHp.Get(*this);
  if (viewModel && hearts) hearts->SetHp(viewModel->TackleHp, viewModel->PreRepairTackleHp, viewModel->IsBroken);
}

void UIRepairCutScene::OnClickCloseBtn() {
  const auto viewModel = CutSceneViewModel();
  if (viewModel && viewModel->IsRarityUp) {
    StartOwnTimeline(repairToRarityUpTimeline);
    // The timeline play's drive is over: this timeline runs on the director's own clock.
    if (const auto director = TimeLineDirector()) director->set_timeUpdateMode(plat::DirectorUpdateMode::GameTime);
    return;
  }
  OnPlayEndCutScene();
}

void UIRepairCutScene::OnPlayEndCutScene() {
  OnPlayEnd();
  const auto viewModel = CutSceneViewModel();
  if (viewModel && viewModel->OnClickCloseBtnAction) ViewTasks().Adopt(viewModel->OnClickCloseBtnAction());
}

}  // namespace nerolu
