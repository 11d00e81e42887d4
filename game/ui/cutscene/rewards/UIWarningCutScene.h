#pragma once
// UIWarningCutScene, key "Warning": a full-screen warning with a cancel and an OK button
// and no view model. The facade stores the cancel callback (Initialize) before the play:
// cancel runs it, when set, and ends the play; OK only ends the play.
//
// Template fields, besides the game cut scene's: "bg" (the background image, a path).

#include <functional>

#include "game/ui/cutscene/UIGameCutScene.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIWarningCutScene : public UIGameCutScene<UIWarningCutScene> {
 public:
  UIWarningCutScene() = default;
  UIWarningCutScene(const UIWarningCutScene& other);
  /// Names the view for templates under its class name, with its two buttons' handlers.
  static void RegisterComponent();

  kiv::ComponentLink<plat::Image> bg;

  /// Stores the cancel button's callback (replacing the previous one).
  void Initialize(std::function<void()> onClickCancelBtnAction);
  /// The stored callback when set, then the play ends.
  void OnClickCancelBtn();
  /// The play ends.
  void OnClickOKBtn();

 protected:
  void OnCreated() override;

 private:
  std::function<void()> _onClickCancelBtnAction;
};

}  // namespace nerolu
