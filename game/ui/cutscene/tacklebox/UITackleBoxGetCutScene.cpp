#include "game/ui/cutscene/tacklebox/UITackleBoxGetCutScene.h"

#include <string>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "game/ui/cutscene/CutSceneTemplateReaders.h"
#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

void SetBoxLayoutActive(const std::shared_ptr<plat::Transform>& layout, bool isActive) {
  if (layout) layout->gameObject().SetActive(isActive);
}

template <class T>
void MoveBoxPart(const std::shared_ptr<T>& part, const char* layer) {
  if (part) GameCutSceneSupport::MoveToSortingLayer(&part->gameObject(), layer);
}

}  // namespace

UITackleBoxGetCutScene::UITackleBoxGetCutScene(const UITackleBoxGetCutScene& other)
    : UIGameCutScene(other),
      oneTackleBoxObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.oneTackleBoxObject, other)),
      twoTackleBoxObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.twoTackleBoxObject, other)),
      oneTackleBoxRarity(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.oneTackleBoxRarity, other)),
      twoTackleBoxARarity(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.twoTackleBoxARarity, other)),
      twoTackleBoxBRarity(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.twoTackleBoxBRarity, other)),
      oneTackleBoxUrlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.oneTackleBoxUrlImage, other)),
      twoTackleBoxAUrlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.twoTackleBoxAUrlImage, other)),
      twoTackleBoxBUrlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.twoTackleBoxBUrlImage, other)),
      twoTitleText(kiv::ComponentLink<plat::Text>::CopyFor(other.twoTitleText, other)),
      maskObject(CutSceneCopyLinks(other.maskObject, other)),
      particle(CutSceneCopyLinks(other.particle, other)),
      color(other.color),
      normalSuccessTimeline(other.normalSuccessTimeline),
      highlySuccessTimeline(other.highlySuccessTimeline) {}

void UITackleBoxGetCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UITackleBoxGetCutScene>(
      "UITackleBoxGetCutScene", {{"OnClickCollectBtn", &UITackleBoxGetCutScene::OnClickCollectBtn}},
      [](UITackleBoxGetCutScene& c, const nlohmann::json& j) {
        GameCutSceneLink(j, "oneTackleBoxObject", c.oneTackleBoxObject);
        GameCutSceneLink(j, "twoTackleBoxObject", c.twoTackleBoxObject);
        GameCutSceneLink(j, "oneTackleBoxRarity", c.oneTackleBoxRarity);
        GameCutSceneLink(j, "twoTackleBoxARarity", c.twoTackleBoxARarity);
        GameCutSceneLink(j, "twoTackleBoxBRarity", c.twoTackleBoxBRarity);
        GameCutSceneLink(j, "oneTackleBoxUrlImage", c.oneTackleBoxUrlImage);
        GameCutSceneLink(j, "twoTackleBoxAUrlImage", c.twoTackleBoxAUrlImage);
        GameCutSceneLink(j, "twoTackleBoxBUrlImage", c.twoTackleBoxBUrlImage);
        GameCutSceneLink(j, "twoTitleText", c.twoTitleText);
        CutSceneLinkList(j, "maskObject", c.maskObject);
        CutSceneLinkList(j, "particle", c.particle);
        if (const auto it = j.find("color"); it != j.end() && it->is_array()) {
          c.color.clear();
          for (const auto& entry : *it) {
            plat::Color colour(1.0f);
            if (entry.is_array())
              for (std::size_t i = 0; i < entry.size() && i < 4; ++i) colour[static_cast<int>(i)] = entry[i].get<float>();
            c.color.push_back(colour);
          }
        }
        c.normalSuccessTimeline = CutSceneTimelineAsset(j, "normalSuccessTimeline");
        c.highlySuccessTimeline = CutSceneTimelineAsset(j, "highlySuccessTimeline");
      });
}

void UITackleBoxGetCutScene::OnCreated() {
  for (const auto* image : {&oneTackleBoxUrlImage, &twoTackleBoxAUrlImage, &twoTackleBoxBUrlImage})
    MoveBoxPart(image->Get(*this), GameCutSceneSupport::CutSceneLayer);
  for (const auto* symbol : {&oneTackleBoxRarity, &twoTackleBoxARarity, &twoTackleBoxBRarity})
    MoveBoxPart(symbol->Get(*this), GameCutSceneSupport::CutSceneFrontLayer);
}

std::optional<plat::Color> UITackleBoxGetCutScene::GetParticleColor(std::int32_t rarity) const {
  if (rarity < 0 || static_cast<std::size_t>(rarity) >= color.size()) return std::nullopt;
  return color[static_cast<std::size_t>(rarity)];
}

void UITackleBoxGetCutScene::TintParticle(std::size_t index, std::int32_t rarity) {
  if (index >= particle.size()) return;
  const auto colour = GetParticleColor(rarity);
  if (const auto system = particle[index].Get(*this); system && colour) system->startColor = *colour;
}

void UITackleBoxGetCutScene::SetTimeline(const std::shared_ptr<plat::TimelineAsset>& timeline) {
  if (const auto director = TimeLineDirector(); director && timeline) director->set_playableAsset(timeline);
}

plat::Task<> UITackleBoxGetCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  if (const auto viewModel = CutSceneViewModel()) {
    std::vector<plat::Task<>> parts;
    if (viewModel->IsTwins) {
      SetTimeline(highlySuccessTimeline);
      TintParticle(1, viewModel->TwoTackleBoxARarity);
      TintParticle(2, viewModel->TwoTackleBoxBRarity);
      if (!kiv::Kiv::IsOnline()) {
        for (const auto& link : maskObject) {
          if (const auto mask = link.Get(*this)) {
            mask->sizeDelta = {MaskSize, MaskSize};
            mask->anchoredPosition = {0.0f, 0.0f};
          }
        }
      }
      SetBoxLayoutActive(twoTackleBoxObject.Get(*this), true);
      SetBoxLayoutActive(oneTackleBoxObject.Get(*this), false);
      if (const auto symbol = twoTackleBoxARarity.Get(*this))
        parts.push_back(symbol->InitializeAsync(viewModel->TwoTackleBoxARaritySymbolViewModel, cancelToken));
      if (const auto symbol = twoTackleBoxBRarity.Get(*this))
        parts.push_back(symbol->InitializeAsync(viewModel->TwoTackleBoxBRaritySymbolViewModel, cancelToken));
      if (const auto image = twoTackleBoxAUrlImage.Get(*this))
        parts.push_back(image->InitializeAsync(viewModel->TwoTackleBoxAUrlImageViewModel, cancelToken));
      if (const auto image = twoTackleBoxBUrlImage.Get(*this))
        parts.push_back(image->InitializeAsync(viewModel->TwoTackleBoxBUrlImageViewModel, cancelToken));
    } else {
      SetTimeline(normalSuccessTimeline);
      TintParticle(0, viewModel->OneTackleBoxRarity);
      SetBoxLayoutActive(oneTackleBoxObject.Get(*this), true);
      SetBoxLayoutActive(twoTackleBoxObject.Get(*this), false);
      if (const auto symbol = oneTackleBoxRarity.Get(*this))
        parts.push_back(symbol->InitializeAsync(viewModel->OneTackleBoxRaritySymbolViewModel, cancelToken));
      if (const auto image = oneTackleBoxUrlImage.Get(*this))
        parts.push_back(image->InitializeAsync(viewModel->OneTackleBoxUrlImageViewModel, cancelToken));
    }
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }
  GameCutSceneSupport::ApplyTitleFontTweak(twoTitleText.Get(*this).get(), outlineMaterial);
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(std::move(cancelToken));
  co_await pattern;
}

void UITackleBoxGetCutScene::OnClickCollectBtn() {
  OnPlayEnd();
  const auto viewModel = CutSceneViewModel();
  if (viewModel && viewModel->OnCollectButtonAction) ViewTasks().Adopt(viewModel->OnCollectButtonAction());
}

}  // namespace nerolu
