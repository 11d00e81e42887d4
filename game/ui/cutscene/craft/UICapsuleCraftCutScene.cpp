/*
 * Presents a crafted capsule: its picture, its name and a button that closes the scene.
 * RegisterComponent connects template fields and handler, OnCreated puts the picture on the cut
 * scene layer, and InitializeAsync fills both parts from the view model before the base's own
 * step.
 */
#include "game/ui/cutscene/craft/UICapsuleCraftCutScene.h"

#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"

namespace nerolu {

UICapsuleCraftCutScene::UICapsuleCraftCutScene(const UICapsuleCraftCutScene& other)
    : UIGameCutScene(other),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      nameText(kiv::ComponentLink<UIText>::CopyFor(other.nameText, other)) {}

void UICapsuleCraftCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UICapsuleCraftCutScene>(
      "UICapsuleCraftCutScene", {{"OnClickCloseBtn", &UICapsuleCraftCutScene::OnClickCloseBtn}},
      [](UICapsuleCraftCutScene& c, const nlohmann::json& j) {
        GameCutSceneLink(j, "urlImage", c.urlImage);
        GameCutSceneLink(j, "nameText", c.nameText);
      });
}

void UICapsuleCraftCutScene::OnCreated() {
  if (const auto image = urlImage.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&image->gameObject(), GameCutSceneSupport::CutSceneLayer);
}

plat::Task<> UICapsuleCraftCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto model = CutSceneViewModel();
  if (model) {
    // The name is set only once the picture's initialisation has finished; if that throws or is
    // cancelled, the name and the base's step are both skipped.
    if (const auto image = urlImage.Get(*this)) {
      plat::Task<> initialize = image->InitializeAsync(model->UrlImageViewModel, cancelToken);
      co_await initialize;
    }
    if (const auto name = nameText.Get(*this)) name->SetText(model->CapsuleName);
  }
  // Outside the model check, so the base is initialised even without a view model.
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(cancelToken);
  co_await pattern;
}

void UICapsuleCraftCutScene::OnClickCloseBtn() {
  OnPlayEnd();
  if (const auto model = CutSceneViewModel(); model && model->OnClickCloseBtnAction) model->OnClickCloseBtnAction();
}

}  // namespace nerolu
