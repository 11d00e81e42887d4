/*
 * Presents a tackle's raised rarity as a centred row of coloured stars, beside its picture, hearts
 * and the details of the target and material tackle. InitializeAsync drives the work: it lays out
 * the stars, loads the child views together, sets the hearts and then hands over to the base
 * class. The star objects and star particle systems are two parallel lists, where the same index
 * means the same star. Closing ends the play before the view model's close task is started.
 */
#include "game/ui/cutscene/tackle/UIRarityUpCutScene.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/device/share/SharePlayer.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/cutscene/CutSceneTemplateReaders.h"
#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

UIRarityUpCutScene::UIRarityUpCutScene(const UIRarityUpCutScene& other)
    : UIGameCutScene(other),
      raritySymbolDirection(kiv::ComponentLink<UIRaritySymbolDirection>::CopyFor(other.raritySymbolDirection, other)),
      raritySymbolObjectList(CutSceneCopyLinks(other.raritySymbolObjectList, other)),
      raritySymbolParticleList(CutSceneCopyLinks(other.raritySymbolParticleList, other)),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      tackleHp(kiv::ComponentLink<UITackleHp>::CopyFor(other.tackleHp, other)),
      targetTackleDetailInfo(kiv::ComponentLink<UITackleDetailInfo>::CopyFor(other.targetTackleDetailInfo, other)),
      materialTackleDetailInfo(kiv::ComponentLink<UITackleDetailInfo>::CopyFor(other.materialTackleDetailInfo, other)) {}

void UIRarityUpCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UIRarityUpCutScene>(
      "UIRarityUpCutScene",
      {{"OnClickShareBtn", &UIRarityUpCutScene::OnClickShareBtn}, {"OnClickCloseBtn", &UIRarityUpCutScene::OnClickCloseBtn}},
      [](UIRarityUpCutScene& c, const nlohmann::json& j) {
        GameCutSceneLink(j, "raritySymbolDirection", c.raritySymbolDirection);
        CutSceneLinkList(j, "raritySymbolObjectList", c.raritySymbolObjectList);
        CutSceneLinkList(j, "raritySymbolParticleList", c.raritySymbolParticleList);
        GameCutSceneLink(j, "urlImage", c.urlImage);
        GameCutSceneLink(j, "tackleHp", c.tackleHp);
        GameCutSceneLink(j, "targetTackleDetailInfo", c.targetTackleDetailInfo);
        GameCutSceneLink(j, "materialTackleDetailInfo", c.materialTackleDetailInfo);
      });
}

void UIRarityUpCutScene::OnCreated() {
  if (const auto image = urlImage.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&image->gameObject(), GameCutSceneSupport::CutSceneLayer);
}

// Rarity 2 gives the colour of "Rarity_Rare"; -1 and 5 give none. The range is tested before the
// cast to an unsigned index, where a negative value would become huge.
std::optional<plat::Color> UIRarityUpCutScene::RarityColor(std::int32_t rarity) {
  static constexpr std::array<const char*, 5> kRarityStyles = {"Rarity_Common", "Rarity_Uncommon", "Rarity_Rare",
                                                               "Rarity_Epic", "Rarity_Legendary"};
  if (rarity < 0 || rarity >= static_cast<std::int32_t>(kRarityStyles.size())) return std::nullopt;
  return Style::GetImageColor(kiv::Kiv::H(kRarityStyles[static_cast<std::size_t>(rarity)]));
}

// Shows stars 0 to k and hides the rest. Rarity 4 with only three complete stars gives k = 2; an
// empty list or a negative rarity gives a negative k, which hides all the stars and skips the
// placing loop.
void UIRarityUpCutScene::LayOutStars(std::int32_t rarity) {
  // A star needs its object and its particle system: the rarity is held to the stars there are.
  const auto stars = static_cast<std::int32_t>(std::min(raritySymbolObjectList.size(), raritySymbolParticleList.size()));
  const std::int32_t k = std::min(rarity, stars - 1);
  // Looked up with the rarity as given, not with k, so a row cut short by missing stars still has
  // the colour of the real rarity.
  const auto colour = RarityColor(rarity);
  // Only the new rarity's stars are shown: their particles play as the cut scene is shown;
  // the others (shown by an earlier play, or left on by the template) are switched off.
  for (std::size_t i = 0; i < raritySymbolParticleList.size(); ++i) {
    // Both switching loops run over their whole list, not just to the shorter length, so surplus
    // entries of the longer list are turned off too. The flag is set before the star objects are
    // activated because it takes effect on activation.
    if (const auto particles = raritySymbolParticleList[i].Get(*this))
      particles->playOnAwake = static_cast<std::int32_t>(i) <= k;
  }
  for (std::size_t i = 0; i < raritySymbolObjectList.size(); ++i) {
    if (const auto star = raritySymbolObjectList[i].Get(*this)) star->gameObject().SetActive(static_cast<std::int32_t>(i) <= k);
  }
  for (std::int32_t i = 0; i <= k; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (const auto particles = raritySymbolParticleList[index].Get(*this); particles && colour) particles->startColor = *colour;
    if (const auto star = raritySymbolObjectList[index].Get(*this)) {
      glm::vec3 position = star->localPosition();
      // Starts half the row's width left of 0 and steps one spacing per star: k = 2 gives -90, 0,
      // 90, and k = 1 gives -45, 45. The template's y and z are kept.
      position.x = RaritySymbolAlignment * static_cast<float>(i) - RaritySymbolAlignment / 2.0f * static_cast<float>(k);
      star->set_localPosition(position);
    }
  }
}

plat::Task<> UIRarityUpCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto viewModel = CutSceneViewModel();
  if (viewModel) {
    // The layout reads through this pointer, so without it the stars stay as the template or an
    // earlier play left them.
    if (viewModel->RaritySymbolDirectionViewModel) LayOutStars(viewModel->RaritySymbolDirectionViewModel->RaritySymbolType);
    // The child views' initialisations are collected and awaited as one, so their waits can
    // overlap; a link that finds nothing adds no task.
    std::vector<plat::Task<>> parts;
    if (const auto direction = raritySymbolDirection.Get(*this))
      parts.push_back(direction->InitializeAsync(viewModel->RaritySymbolDirectionViewModel, cancelToken));
    if (const auto image = urlImage.Get(*this)) parts.push_back(image->InitializeAsync(viewModel->UrlImageViewModel, cancelToken));
    if (const auto target = targetTackleDetailInfo.Get(*this))
      parts.push_back(target->InitializeAsync(viewModel->TargetTackleDetailInfoViewModel, cancelToken));
    if (const auto material = materialTackleDetailInfo.Get(*this))
      parts.push_back(material->InitializeAsync(viewModel->MaterialTackleDetailInfoViewModel, cancelToken));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
    // The hearts are set only once the child views above have finished initialising.
    if (const auto hearts = tackleHp.Get(*this)) hearts->SetHp(viewModel->TackleHp, false, viewModel->IsBroken);
  }
  // Reached with or without a view model, so the base initialisation is not skipped when there is
  // nothing to fill in.
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(std::move(cancelToken));
  co_await pattern;
}

void UIRarityUpCutScene::OnClickShareBtn() { kiv::SharePlayer::Share(std::string()); }

// The close action returns a task that this plain handler cannot await, so the view's task holder
// takes it over. The view model is read after OnPlayEnd and must still be set then for the action
// to run.
void UIRarityUpCutScene::OnClickCloseBtn() {
  OnPlayEnd();
  const auto viewModel = CutSceneViewModel();
  if (viewModel && viewModel->OnClickCloseBtnAction) ViewTasks().Adopt(viewModel->OnClickCloseBtnAction());
}

}  // namespace nerolu
