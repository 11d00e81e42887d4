#pragma once
// UILoginDialogGuardPanel: the login dialog's backdrop. Put on the guard panel under the
// dialog ({"$type": "UILoginDialogGuardPanel"}), it hands a press there to the nearest
// UILoginDialog among its parents (OnDownUnderGuardPanel) and a release to
// OnUpUnderGuardPanel; the dialog decides what a hold does.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/ui/event/EventHandlers.h"

namespace nerolu {

class UILoginDialog;

class UILoginDialogGuardPanel : public plat::Cloneable<UILoginDialogGuardPanel>,
                                public plat::IPointerDownHandler,
                                public plat::IPointerUpHandler {
 public:
  UILoginDialogGuardPanel() = default;
  UILoginDialogGuardPanel(const UILoginDialogGuardPanel& other)
      : Cloneable(other), plat::IPointerDownHandler(other), plat::IPointerUpHandler(other) {}

  /// Names the component for templates.
  static void RegisterComponent();

  void OnPointerDown(const plat::PointerEventData& eventData) override;
  void OnPointerUp(const plat::PointerEventData& eventData) override;

 private:
  [[nodiscard]] std::shared_ptr<UILoginDialog> Dialog() const;
};

}  // namespace nerolu
