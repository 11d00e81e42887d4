#include "game/ui/cutscene/tacklebox/UITackleBoxOpenCutScene.h"

#include <cstddef>
#include <utility>

#include "game/ui/cutscene/CutSceneTemplateReaders.h"
#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

UITackleBoxOpenCutScene::UITackleBoxOpenCutScene(const UITackleBoxOpenCutScene& other)
    : UIGameCutScene(other),
      raritySymbol(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.raritySymbol, other)),
      urlTackleImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlTackleImage, other)),
      tacklePartsArray(CutSceneCopyLinks(other.tacklePartsArray, other)),
      lurePointValue(kiv::ComponentLink<UIPointValue>::CopyFor(other.lurePointValue, other)),
      reelPointValue(kiv::ComponentLink<UIPointValue>::CopyFor(other.reelPointValue, other)),
      linePointValue(kiv::ComponentLink<UIPointValue>::CopyFor(other.linePointValue, other)),
      rodPointValue(kiv::ComponentLink<UIPointValue>::CopyFor(other.rodPointValue, other)),
      tackleBoxBodySprites(other.tackleBoxBodySprites),
      tackleBoxBodyImage(kiv::ComponentLink<plat::Image>::CopyFor(other.tackleBoxBodyImage, other)),
      normalSuccessTimeline(other.normalSuccessTimeline),
      highlySuccessTimeline(other.highlySuccessTimeline) {}

void UITackleBoxOpenCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UITackleBoxOpenCutScene>(
      "UITackleBoxOpenCutScene", {{"OnClickCloseBtn", &UITackleBoxOpenCutScene::OnClickCloseBtn}},
      [](UITackleBoxOpenCutScene& c, const nlohmann::json& j) {
        if (auto material = GameCutSceneMaterial(j, "whiteOutlineMaterial")) c.outlineMaterial = std::move(material);
        GameCutSceneLink(j, "raritySymbol", c.raritySymbol);
        GameCutSceneLink(j, "urlTackleImage", c.urlTackleImage);
        CutSceneLinkList(j, "tacklePartsArray", c.tacklePartsArray);
        GameCutSceneLink(j, "lurePointValue", c.lurePointValue);
        GameCutSceneLink(j, "reelPointValue", c.reelPointValue);
        GameCutSceneLink(j, "linePointValue", c.linePointValue);
        GameCutSceneLink(j, "rodPointValue", c.rodPointValue);
        GameCutSceneLink(j, "tackleBoxBodyImage", c.tackleBoxBodyImage);
        if (const auto it = j.find("tackleBoxBodySprites"); it != j.end() && it->is_array())
          c.tackleBoxBodySprites = it->get<std::vector<std::string>>();
        c.normalSuccessTimeline = CutSceneTimelineAsset(j, "normalSuccessTimeline");
        c.highlySuccessTimeline = CutSceneTimelineAsset(j, "highlySuccessTimeline");
      });
}

void UITackleBoxOpenCutScene::OnCreated() {
  if (const auto image = urlTackleImage.Get(*this))
    GameCutSceneSupport::MoveToSortingLayer(&image->gameObject(), GameCutSceneSupport::CutSceneLayer);
}

plat::Task<> UITackleBoxOpenCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  if (const auto viewModel = CutSceneViewModel()) {
    const bool isGreatSuccess = viewModel->TackleBoxRarity < viewModel->TackleRarity;
    const auto timeline = isGreatSuccess ? highlySuccessTimeline : normalSuccessTimeline;
    if (const auto director = TimeLineDirector(); director && timeline) {
      director->set_playableAsset(timeline);
      director->set_time(0.0);
      director->Play();
    }
    if (const auto symbol = raritySymbol.Get(*this)) {
      plat::Task<> rarity = symbol->InitializeAsync(viewModel->RaritySymbolViewModel, cancelToken);
      co_await rarity;
    }
    const auto partsList = viewModel->TacklePartsViewModelList;
    for (std::size_t i = 0; i < partsList.size() && i < tacklePartsArray.size(); ++i) {
      if (const auto view = tacklePartsArray[i].Get(*this)) {
        plat::Task<> part = view->InitializeAsync(partsList[i], cancelToken);
        co_await part;
      }
    }
    std::vector<plat::Task<>> parts;
    if (const auto image = urlTackleImage.Get(*this))
      parts.push_back(image->InitializeAsync(viewModel->UrlTackleImageViewModel, cancelToken));
    const std::pair<const kiv::ComponentLink<UIPointValue>*, std::shared_ptr<UIPointValueViewModel>> points[] = {
        {&lurePointValue, viewModel->LureViewModel},
        {&reelPointValue, viewModel->ReelViewModel},
        {&linePointValue, viewModel->LineViewModel},
        {&rodPointValue, viewModel->RodViewModel}};
    for (const auto& [link, model] : points) {
      if (const auto view = link->Get(*this)) parts.push_back(view->InitializeAsync(model, cancelToken));
    }
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
    const auto body = tackleBoxBodyImage.Get(*this);
    const std::int32_t boxRarity = viewModel->TackleBoxRarity;
    if (body && boxRarity >= 0 && static_cast<std::size_t>(boxRarity) < tackleBoxBodySprites.size())
      body->set_spriteName(tackleBoxBodySprites[static_cast<std::size_t>(boxRarity)]);
  }
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(std::move(cancelToken));
  co_await pattern;
}

void UITackleBoxOpenCutScene::OnClickCloseBtn() {
  OnPlayEnd();
  const auto viewModel = CutSceneViewModel();
  if (viewModel && viewModel->OnClickCloseBtnAction) viewModel->OnClickCloseBtnAction();
}

}  // namespace nerolu
