#pragma once
// Selectable: the base of the UI controls that take pointer input. It keeps the
// interactable switch and the pointer state; derived controls act on the handlers.
// The pointer injection (PointerInput) or a test calls the handlers; headless, nothing
// else does.

#include "platform/engine/Component.h"
#include "platform/ui/event/EventHandlers.h"
#include "platform/ui/event/PointerEventData.h"

namespace plat {

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  Selectable() = default;

  /// The control's own switch (true by default).
  [[nodiscard]] bool interactable() const noexcept { return interactable_; }
  void set_interactable(bool value) noexcept { interactable_ = value; }
  /// The switch, and every enabled canvas group above allowing interaction.
  [[nodiscard]] bool IsInteractable() const;

  /// A pointer pressed on the control: with the left button on an interactable
  /// control, the control becomes the current event system's selected object.
  void OnPointerDown(const PointerEventData& eventData) override;
  /// The press ended.
  void OnPointerUp(const PointerEventData& eventData) override;
  /// The pointer moved onto the control.
  void OnPointerEnter(const PointerEventData& eventData) override;
  /// The pointer left the control.
  void OnPointerExit(const PointerEventData& eventData) override;

  /// A left-button press is down on the control.
  [[nodiscard]] bool isPointerDown() const noexcept { return isPointerDown_; }
  /// The pointer is over the control.
  [[nodiscard]] bool isPointerInside() const noexcept { return isPointerInside_; }

 protected:
  Selectable(const Selectable& other)
      : Behaviour(other),
        IPointerDownHandler(other),
        IPointerUpHandler(other),
        IPointerEnterHandler(other),
        IPointerExitHandler(other),
        interactable_(other.interactable_) {}
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool isPointerDown_ = false;
  bool isPointerInside_ = false;
};

}  // namespace plat
