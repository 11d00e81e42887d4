#pragma once
// EventSystem: the object through which pointer input reaches the UI. It keeps the
// selected object and raycasts a screen point against every enabled graphic raycaster.
//
// Once a frame (at its update, or earlier when a query asks first) it has the pointer
// inputs on its object play that frame's device input (PointerInput::Process). A press
// goes to the topmost UI object under it alone (RaycastAll's first hit: a shown graphic
// that is a raycast target under canvas groups that block rays); a press that hits no
// UI object is the world's. Code that hit-tests the world behind the UI from the touches
// asks IsPointerTakenByUI first and leaves a touch the UI took alone.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/event/PointerEventData.h"
#include "platform/ui/event/RaycastResult.h"

namespace plat {

class EventSystem : public Cloneable<EventSystem> {
 public:
  EventSystem() = default;
  /// A clone starts with nothing selected.
  EventSystem(const EventSystem& other) : Cloneable(other), pixelDragThreshold_(other.pixelDragThreshold_) {}

  /// The event system enabled most recently of those still enabled and active, or null.
  [[nodiscard]] static std::shared_ptr<EventSystem> current();

  /// The selected object; null when none is selected or it was destroyed.
  [[nodiscard]] std::shared_ptr<GameObject> currentSelectedGameObject() const;
  /// Selects `object` (null clears the selection). When the selection changes, the
  /// deselect handlers of the object selected before run, then the select handlers of
  /// the new one. A call made from inside those handlers is ignored.
  void SetSelectedGameObject(GameObject* object);

  /// Pixels a pressed pointer must move before a drag begins (10 by default).
  [[nodiscard]] int pixelDragThreshold() const noexcept { return pixelDragThreshold_; }
  void set_pixelDragThreshold(int pixels) noexcept { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

  /// Clears `results`, then fills it with every UI graphic under the event's position,
  /// topmost first: screen-overlay canvases before camera canvases (those by camera
  /// depth, highest first), then by sorting layer, sorting order and depth within the
  /// canvas, highest first, then nearest first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

  /// Has the enabled pointer inputs on this object play this frame's device input, unless
  /// that was done this frame already.
  void ProcessInput();
  /// True when the press of pointer `pointerId` (a touch's finger id), the one down now or
  /// the last one once it lifted, went down over a UI object: the UI took that touch.
  /// Plays this frame's input first, so the answer holds for a touch that began this
  /// frame whichever runs first, this system's update or the caller.
  [[nodiscard]] bool IsPointerTakenByUI(int pointerId);
  /// IsPointerTakenByUI of the current event system; false without one.
  [[nodiscard]] static bool IsTouchTakenByUI(int pointerId);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::int64_t processedFrame_ = -1;
  bool processing_ = false;
  std::weak_ptr<GameObject> selected_;
  int pixelDragThreshold_ = 10;
  bool selecting_ = false;
};

}  // namespace plat
