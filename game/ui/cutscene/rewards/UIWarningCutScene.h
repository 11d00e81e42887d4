#pragma once
// UIWarningCutScene, key "Warning": a warning with a cancel and an OK button. It keeps the
// cancel action its Initialize gets: the cancel press invokes it and ends the play, the OK
// press only ends it.

#include <functional>

#include "game/ui/cutscene/UIGameCutScene.h"

namespace nerolu {

class UIWarningCutScene : public UIGameCutScene<UIWarningCutScene> {
 public:
  UIWarningCutScene() = default;
  UIWarningCutScene(const UIWarningCutScene& other) = default;
  /// Names the view for templates under its class name, with its two buttons' handlers.
  static void RegisterComponent();
  /// Keeps the cancel button's action.
  void Initialize(std::function<void()> onClickCancelBtnAction);
  /// The cancel button: the kept action, then the play ends.
  void OnClickCancelButton();
  /// The OK button: the play ends.
  void OnClickOkButton();

 private:
  std::function<void()> onClickCancelBtnAction_;
};

}  // namespace nerolu
