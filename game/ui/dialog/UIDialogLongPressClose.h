#pragma once
// UIDialogLongPressClose: the long-press close of a dialog that lies over a guard panel.
// Put it on the guard panel ({"$type": "UIDialogLongPressClose"}); a press held there for
// ProjectSettings::touchCloseTimeMilliseconds closes the dialog above it (the nearest
// UIDialogBase among its parents) as its cancel button would, with "Cancel". A new press
// replaces one still held; a release before the time is up, the page's end or the
// panel's destruction cancels the wait. Nothing closes while the dialog's decision runs,
// once its close has begun, or once the dialog has taken a press of this showing.

#include <memory>
#include <optional>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Component.h"
#include "platform/ui/event/EventHandlers.h"

namespace kiv {
class UIDialogBase;
}

namespace nerolu {

class UIDialogLongPressClose : public plat::Cloneable<UIDialogLongPressClose>,
                               public plat::IPointerDownHandler,
                               public plat::IPointerUpHandler {
 public:
  UIDialogLongPressClose() = default;
  UIDialogLongPressClose(const UIDialogLongPressClose& other)
      : Cloneable(other), plat::IPointerDownHandler(other), plat::IPointerUpHandler(other) {}

  void OnPointerDown(const plat::PointerEventData& eventData) override;
  void OnPointerUp(const plat::PointerEventData& eventData) override;
  /// Starts the wait (what a press does).
  void BeginPress();
  /// Cancels the wait (what a release does).
  void EndPress();
  /// True while a press is held and its wait runs.
  [[nodiscard]] bool IsHolding() const noexcept { return holdSource_.has_value(); }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] std::shared_ptr<kiv::UIDialogBase> Dialog() const;
  void CloseDialog();

  std::optional<plat::CancellationTokenSource> holdSource_;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
