#pragma once
// UITokenSelectButton: a token's icon and type name on a button that the player toggles
// between selected and not selected; the selection mark shows exactly while selected.
// Initialising draws the token and leaves the selection as it was.
//
// Template fields ("UITokenSelectButton"): "tokenImg", "tokenSelectBtn" (a UIButton whose
// engine button is bound to the toggle), "selectImage".

#include <cstdint>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/sortfilter/controls/SortFilterControls.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

class UITokenSelectButton : public plat::Cloneable<UITokenSelectButton, kiv::ViewBase> {
 public:
  UITokenSelectButton() = default;
  UITokenSelectButton(const UITokenSelectButton& other);

  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<UIButton> tokenSelectBtn;
  kiv::ComponentLink<plat::Transform> selectImage;

  [[nodiscard]] bool OwnSelect() const noexcept { return ownSelect_; }
  [[nodiscard]] std::shared_ptr<UITokenSelectButtonViewModel> CurrentViewModel() const {
    return ViewModelAs<UITokenSelectButtonViewModel>();
  }
  /// Draws the icon (awaited), writes the type's name on the button and binds the model
  /// with an immediate update; nothing for no model.
  plat::Task<> InitializeAsync(std::shared_ptr<UITokenSelectButtonViewModel> viewModel, plat::CancellationToken cancel);
  /// Draws nothing: the button is drawn by InitializeAsync.
  plat::Task<> UpdateViewAsync(std::int32_t changeFlag, plat::CancellationToken cancel) override;
  /// Inverts the selection and shows the mark exactly when now selected.
  void OnClickTokenSelectBtn();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool ownSelect_ = false;
  std::weak_ptr<plat::Button> boundButton_;
  plat::Button::ButtonClickedEvent::ListenerId bindingId_ = 0;
};

}  // namespace nerolu
