/*
 * Shows an obtained item's picture with a title and effects, then shrinks the picture away towards
 * a position given by the view model. The title event must be in place before OnCreated, which
 * binds its handler once; InitializeAsync later refreshes that event and the handler writes the
 * label. InitializeAsync also undoes what an earlier EndPlayAsync did to the picture and the
 * effects, so the same instance can play again. The three async overrides add their own steps
 * around the base class's: initialisation and end run the base last, play runs it first.
 */
#include "game/ui/cutscene/rewards/UIRewardsCutScene.h"

#include <utility>

#include <glm/glm.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/cutscene/CutSceneTemplateReaders.h"
#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/StringTable.h"
#include "platform/timeline/TransformTween.h"

namespace nerolu {

UIRewardsCutScene::UIRewardsCutScene()
    : _localizeCollectionKeyMap{{UIRewardsCutSceneDisplayMode::Tackle, "Tackle"},
                                {UIRewardsCutSceneDisplayMode::TackleBox, "TackleBox"},
                                {UIRewardsCutSceneDisplayMode::Squid, "Squid"}} {}

// The title event is cloned, not shared: BindTitle stores a handler in it that points to one cut
// scene, so a shared event would send its text to whichever instance was bound last.
UIRewardsCutScene::UIRewardsCutScene(const UIRewardsCutScene& other)
    : UIGameCutScene(other),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      urlImageRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.urlImageRect, other)),
      particleSystems(CutSceneCopyLinks(other.particleSystems, other)),
      hideObjectArray(CutSceneCopyLinks(other.hideObjectArray, other)),
      fireWorkObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.fireWorkObject, other)),
      closeParent(kiv::ComponentLink<plat::Transform>::CopyFor(other.closeParent, other)),
      titleLocalizeStringEvent(other.titleLocalizeStringEvent
                                   ? std::make_shared<plat::LocalizeStringEvent>(*other.titleLocalizeStringEvent)
                                   : nullptr),
      _localizeCollectionKeyMap(other._localizeCollectionKeyMap) {}

void UIRewardsCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UIRewardsCutScene>(
      "UIRewardsCutScene", {{"Close", &UIRewardsCutScene::CloseParent}}, [](UIRewardsCutScene& c, const nlohmann::json& j) {
    GameCutSceneLink(j, "urlImage", c.urlImage);
    GameCutSceneLink(j, "closeParent", c.closeParent);
    GameCutSceneLink(j, "urlImageRect", c.urlImageRect);
    GameCutSceneLink(j, "fireWorkObject", c.fireWorkObject);
    CutSceneLinkList(j, "particleSystems", c.particleSystems);
    CutSceneLinkList(j, "hideObjectArray", c.hideObjectArray);
    // Without an object here the event stays null, and both BindTitle and InitializeAsync then
    // leave the title alone.
    if (const auto it = j.find("titleLocalizeStringEvent"); it != j.end() && it->is_object()) {
      auto title = std::make_shared<plat::LocalizeStringEvent>();
      if (const auto table = it->find("table"); table != it->end() && table->is_string())
        title->table = plat::TableReference::ByName(table->get<std::string>());
      title->key = it->value("key", std::string());
      c.titleLocalizeStringEvent = std::move(title);
    }
  });
}

void UIRewardsCutScene::OnCreated() {
  if (const auto image = urlImage.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&image->gameObject(), GameCutSceneSupport::CutSceneLayer);
  if (const auto fireWork = fireWorkObject.Get(*this))
    GameCutSceneSupport::MoveToSortingLayer(&fireWork->gameObject(), GameCutSceneSupport::CutSceneLayer);
  BindTitle();
}

// The handler holds the cut scene weakly because the cut scene owns the event that stores the
// handler; a strong pointer would form a cycle and keep both in memory.
void UIRewardsCutScene::BindTitle() {
  if (!titleLocalizeStringEvent) return;
  std::weak_ptr<plat::Object> weakSelf = WeakSelf();
  titleLocalizeStringEvent->OnUpdateString = [weakSelf](const std::string& text) {
    const auto self = std::dynamic_pointer_cast<UIRewardsCutScene>(weakSelf.lock());
    // The lock can succeed on an object that is already destroyed for the engine but still
    // referenced, hence the second test.
    if (!self || !self->IsAlive()) return;
    if (const auto label = self->titleText.Get(*self)) label->set_text(text);
  };
}

void UIRewardsCutScene::CloseParent() {
  if (const auto parent = closeParent.Get(*this)) {
    Close(&parent->gameObject());
    return;
  }
  EndPlayByClose();
}

// Switches the listed objects on or off and the particle systems' emission with them. Links that
// find nothing are skipped.
void UIRewardsCutScene::SetEffectsShown(bool isShown) {
  for (const auto& link : hideObjectArray) {
    if (const auto object = link.Get(*this)) object->gameObject().SetActive(isShown);
  }
  for (const auto& link : particleSystems) {
    const auto particles = link.Get(*this);
    if (!particles) continue;
    particles->set_emissionEnabled(isShown);
    // Turning emission off only stops new particles; those already in the air would stay visible
    // during the icon's flight without the clear.
    if (!isShown) particles->Clear();
  }
}

plat::Task<> UIRewardsCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  // Holds the object for the whole coroutine, so members can still be used after each co_await.
  const auto keepAlive = SharedSelf();
  const auto viewModel = CutSceneViewModel();
  if (viewModel) {
    if (const auto image = urlImage.Get(*this)) {
      plat::Task<> picture = image->InitializeAsync(viewModel->UrlImageData, cancelToken);
      co_await picture;
    }
  }
  // EndPlayAsync leaves the picture at the flight's target with scale 0; without this reset a
  // second play would show no icon.
  if (const auto rect = urlImageRect.Get(*this)) {
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->set_localPosition(glm::vec3(0.0f));  // the flight moved it in world space
    rect->set_localScale(glm::vec3(1.0f));
  }
  SetEffectsShown(true);
  if (viewModel && titleLocalizeStringEvent) {
    // A display mode that is not in the map leaves the title's arguments and text as they were.
    if (const auto it = _localizeCollectionKeyMap.find(viewModel->DisplayMode); it != _localizeCollectionKeyMap.end()) {
      // The argument is set before the refresh because the refresh builds the text from it: mode
      // Squid looks up "Squid" in the common strings and passes the result.
      titleLocalizeStringEvent->arguments = {kiv::KivLocalize::CommonStr(it->second)};
      titleLocalizeStringEvent->RefreshString();
    }
  }
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(std::move(cancelToken));
  co_await pattern;
}

plat::Task<> UIRewardsCutScene::PlayAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  plat::Task<> play = UIGameCutScene::PlayAsync(std::move(cancelToken));
  co_await play;
  // Read after the play has finished, so the action comes from the view model held at that moment.
  // A play that ends by an exception never gets here.
  const auto viewModel = CutSceneViewModel();
  if (viewModel && viewModel->OnPlayAction) viewModel->OnPlayAction();
}

plat::Task<> UIRewardsCutScene::EndPlayAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  SetEffectsShown(false);
  const auto viewModel = CutSceneViewModel();
  if (const auto rect = urlImageRect.Get(*this)) {
    // With no view model the target is the icon's own position: it shrinks where it stands.
    const glm::vec3 target = viewModel ? viewModel->TackleIconPosition : rect->position();
    // Both tweens start together and the wait lasts for the longer one: the icon arrives after 0.5
    // s and goes on shrinking at the target until 1 s.
    plat::Task<> flight = plat::WhenAll(
        plat::TransformTween::PlayAsync(plat::TransformTween::MoveTo(*rect, target, IconMoveSeconds), cancelToken),
        plat::TransformTween::PlayAsync(plat::TransformTween::ScaleTo(*rect, glm::vec3(0.0f), IconScaleSeconds), cancelToken));
    co_await flight;
  }
  plat::Task<> end = UIGameCutScene::EndPlayAsync(std::move(cancelToken));
  co_await end;
}

}  // namespace nerolu
