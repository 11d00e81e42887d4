#pragma once
// UIRewardsCutScene, key "Rewards": what the player just obtained after a purchase. Its
// initialisation centres the icon at full size, shows the effects and titles the scene by
// the item's kind ("Tackle", "TackleBox", "Squid" of the common table, the one argument of
// the title's text). Its play runs the timeline to its end, then the view model's
// OnPlayAction. Its end hides the effects, stops and clears the particles, and flies the
// icon to TackleIconPosition (0.5 s) while it shrinks to nothing (1 s), and only then
// hides the cut scene; a cancelled token kills the flight. The template's close control
// ends the play through the framework's close ("Close"), which hides "closeParent" (the
// control's panel) and no more, so that the cut scene stays on screen until its timeline's
// end and for the flight; a template that names no panel only ends the play.
//
// Template fields, besides the game cut scene's: "urlImage", "urlImageRect",
// "fireWorkObject", "closeParent" (paths), "particleSystems", "hideObjectArray" (arrays of paths),
// "titleLocalizeStringEvent" ({"table", "key"}: the title's text, shown in "titleText").

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "platform/localization/LocalizeStringEvent.h"

namespace nerolu {

class UIRewardsCutScene : public UIGameCutScene<UIRewardsCutScene, UIRewardsCutSceneViewModel> {
 public:
  /// The icon's flight to the tackle-list button and its shrinking, in seconds.
  static constexpr float IconMoveSeconds = 0.5f;
  static constexpr float IconScaleSeconds = 1.0f;

  UIRewardsCutScene();
  UIRewardsCutScene(const UIRewardsCutScene& other);
  /// Names the view for templates under its class name.
  static void RegisterComponent();

  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::RectTransform> urlImageRect;
  std::vector<kiv::ComponentLink<plat::ParticleSystem>> particleSystems;
  std::vector<kiv::ComponentLink<plat::Transform>> hideObjectArray;
  kiv::ComponentLink<plat::Transform> fireWorkObject;
  /// What the framework's close hides (nothing when unset: the close only ends the play).
  kiv::ComponentLink<plat::Transform> closeParent;
  /// The title's localised text (one argument: the item's kind).
  std::shared_ptr<plat::LocalizeStringEvent> titleLocalizeStringEvent;

  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The timeline to its end, then OnPlayAction.
  plat::Task<> PlayAsync(plat::CancellationToken cancelToken) override;
  /// Effects off, the icon's flight, then the timeline cut scene's end.
  plat::Task<> EndPlayAsync(plat::CancellationToken cancelToken) override;
  /// The framework's close of closeParent (the template's "Close"); without one, EndPlayByClose.
  void CloseParent();

 protected:
  void OnCreated() override;

 private:
  void SetEffectsShown(bool isShown);
  /// The title binding shows its text in the title label.
  void BindTitle();

  std::map<UIRewardsCutSceneDisplayMode, std::string> _localizeCollectionKeyMap;
};

}  // namespace nerolu
