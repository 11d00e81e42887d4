/*
 * Fills the item's picture and name from the view model, in that order, and then lets the base
 * finish the initialisation. The links set by RegisterComponent are looked up at each use, and a
 * part that is not found is passed over. Closing goes through OnPlayEnd first and the model's
 * action second.
 */
#include "game/ui/cutscene/craft/UIItemCraftCutScene.h"

#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"

namespace nerolu {

// Each link goes through CopyFor with the source view, as a link added to the class must too; one
// left out here would start empty in a copy.
UIItemCraftCutScene::UIItemCraftCutScene(const UIItemCraftCutScene& other)
    : UIGameCutScene(other),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      itemNameText(kiv::ComponentLink<UIText>::CopyFor(other.itemNameText, other)) {}

void UIItemCraftCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UIItemCraftCutScene>(
      "UIItemCraftCutScene", {{"OnClickCloseBtn", &UIItemCraftCutScene::OnClickCloseBtn}},
      [](UIItemCraftCutScene& c, const nlohmann::json& j) {
        GameCutSceneLink(j, "urlImage", c.urlImage);
        GameCutSceneLink(j, "itemNameText", c.itemNameText);
      });
}

void UIItemCraftCutScene::OnCreated() {
  if (const auto image = urlImage.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&image->gameObject(), GameCutSceneSupport::CutSceneLayer);
}

plat::Task<> UIItemCraftCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto model = CutSceneViewModel();
  if (model) {
    if (const auto image = urlImage.Get(*this)) {
      plat::Task<> initialize = image->InitializeAsync(model->UrlImageViewModel, cancelToken);
      co_await initialize;
    }
    if (const auto name = itemNameText.Get(*this)) name->SetText(model->ItemName);
  }
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(cancelToken);
  co_await pattern;
}

void UIItemCraftCutScene::OnClickCloseBtn() {
  OnPlayEnd();
  // Both the model and its action may be empty; the play has ended either way.
  if (const auto model = CutSceneViewModel(); model && model->OnClickCloseBtnAction) model->OnClickCloseBtnAction();
}

}  // namespace nerolu
