/*
 * Shows a crafted avatar's picture and name, then hands over to the base's initialisation.
 * RegisterComponent ties the template's fields and the close handler to the view. InitializeAsync
 * and OnClickCloseBtn both work from the view model and skip their model part when it is null.
 */
#include "game/ui/cutscene/craft/UIAvatarCraftCutScene.h"

#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"

namespace nerolu {

UIAvatarCraftCutScene::UIAvatarCraftCutScene(const UIAvatarCraftCutScene& other)
    : UIGameCutScene(other),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      nameText(kiv::ComponentLink<UIText>::CopyFor(other.nameText, other)) {}

void UIAvatarCraftCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UIAvatarCraftCutScene>(
      "UIAvatarCraftCutScene", {{"OnClickCloseBtn", &UIAvatarCraftCutScene::OnClickCloseBtn}},
      [](UIAvatarCraftCutScene& c, const nlohmann::json& j) {
        GameCutSceneLink(j, "urlImage", c.urlImage);
        GameCutSceneLink(j, "nameText", c.nameText);
      });
}

void UIAvatarCraftCutScene::OnCreated() {
  if (const auto image = urlImage.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&image->gameObject(), GameCutSceneSupport::CutSceneLayer);
}

plat::Task<> UIAvatarCraftCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  // Holding the shared pointer in a local keeps the model alive across the await below, so the
  // name is read from the same model as the picture.
  const auto model = CutSceneViewModel();
  if (model) {
    if (const auto image = urlImage.Get(*this)) {
      plat::Task<> initialize = image->InitializeAsync(model->UrlImageViewModel, cancelToken);
      co_await initialize;
    }
    if (const auto name = nameText.Get(*this)) name->SetText(model->AvatarName);
  }
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(cancelToken);
  co_await pattern;
}

void UIAvatarCraftCutScene::OnClickCloseBtn() {
  OnPlayEnd();
  // Runs after OnPlayEnd, so the action finds the play already marked as ended.
  if (const auto model = CutSceneViewModel(); model && model->OnClickCloseBtnAction) model->OnClickCloseBtnAction();
}

}  // namespace nerolu
