#pragma once
// PointerInput: scripted pointer input for a headless UI. Placed on the event system's
// object (or anywhere: it then uses the current event system), it turns presses, moves
// and releases at screen points into the handler calls of EventHandlers.h, as the
// phone's touch input would make them:
//
//   Press    the topmost graphic under the point (EventSystem::RaycastAll) is the
//            object hit. A selection that is not the hit object's select handler is
//            cleared; the pointer enters the hit object and its parents; the nearest
//            pointer-down handler up the hierarchy takes the press (else the nearest
//            click handler); the nearest drag handler is told a drag may follow.
//   MoveTo   enter and exit follow the pointer; once the pointer has moved the event
//            system's drag threshold from the press point, the drag handler gets begin
//            drag (the pressed object then gets pointer up and loses the click), and
//            every later move is a drag.
//   Release  pointer up on the pressed object; a click when the pointer is still over
//            that object's click handler and no drag began; end drag; then, as on a
//            touch screen, the pointer exits everything it was over.
//   Cancel   a release without the click (the system took the touch away).
//
// A press that hits a UI object is that object's: the world behind the UI (scene objects
// hit-tested from the touches) asks IsPointerTakenByUI and leaves such a touch alone, from
// its press to its release and after, until the pointer's next press.
//
// Canvas groups that block no rays and inactive or disabled graphics are never hit;
// interactable switches are honoured by the controls' own handlers. Nothing happens
// while this component is disabled or no event system is enabled. Each pointer id is
// one finger; the button is carried in the event data.

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/ui/event/PointerEventData.h"

namespace plat {

class EventSystem;
class GameObject;

class PointerInput : public Cloneable<PointerInput> {
 public:
  /// Two presses of one object within this many unscaled seconds count as a double click.
  static constexpr double kMultiClickSeconds = 0.3;

  PointerInput() = default;
  /// A clone has no pointer down.
  PointerInput(const PointerInput& other) : Cloneable(other) {}

  /// Puts pointer `pointerId` down at `position` (screen pixels). A pointer already down
  /// is released first.
  void Press(const glm::vec2& position, PointerButton button = PointerButton::Left, int pointerId = 0);
  /// Moves a pointer that is down; does nothing for a pointer that is up.
  void MoveTo(const glm::vec2& position, int pointerId = 0);
  /// Lifts a pointer that is down, where it is; does nothing for a pointer that is up.
  void Release(int pointerId = 0);
  /// Press and Release at one point (a tap).
  void Click(const glm::vec2& position, PointerButton button = PointerButton::Left, int pointerId = 0);
  /// Lifts a pointer that is down without a click (pointer up, end of a drag, exits);
  /// does nothing for a pointer that is up.
  void Cancel(int pointerId = 0);

  /// True when the pointer's current press, or its last one once it is up, went down
  /// over a UI object (the raycast hit one, whether or not it handles the press); false
  /// for a pointer never pressed.
  [[nodiscard]] bool IsPointerTakenByUI(int pointerId = 0) const;

  /// Plays this frame's device input: the event system of this object calls it once a
  /// frame. Scripted input has none; an input that reads a device overrides it.
  virtual void Process() {}

  /// True while the pointer is down.
  [[nodiscard]] bool IsPressed(int pointerId = 0) const;
  /// The ids of the pointers that are down, in increasing order.
  [[nodiscard]] std::vector<int> PressedPointers() const;
  /// The event data of the pointer (kept after release until its next press), or null
  /// when it was never pressed.
  [[nodiscard]] const PointerEventData* pointerData(int pointerId = 0) const;
  /// The topmost object under a screen point, or null.
  [[nodiscard]] std::shared_ptr<GameObject> ObjectAt(const glm::vec2& position) const;

  /// Presses at the first point of `path`, moves to each further point one Update later
  /// than the one before, and releases one Update after the last move. Fails with
  /// OperationCanceledException when `token` is cancelled (the pointer is then
  /// released), and ends quietly when the input is destroyed meanwhile.
  [[nodiscard]] static Task<> DragAsync(std::weak_ptr<PointerInput> input, std::vector<glm::vec2> path,
                                        int pointerId = 0, CancellationToken token = {});

 protected:
  void OnDisable() override;

 private:
  struct PointerState {
    PointerEventData data;
    bool pressed = false;
    /// The last press went down over a UI object.
    bool pressTaken = false;
    std::weak_ptr<GameObject> lastPress;
    std::vector<std::weak_ptr<GameObject>> hovered;
  };

  [[nodiscard]] std::shared_ptr<EventSystem> System() const;
  // Raycasts the event's position into pointerCurrentRaycast; returns the object hit.
  std::shared_ptr<GameObject> Hit(const EventSystem& system, PointerEventData& data) const;
  // Sends exit to what the pointer left and enter to what it reached.
  static void UpdateHover(PointerState& state, const std::shared_ptr<GameObject>& target);
  // Ends a press without a click: pointer up, end drag, exits.
  static void Lift(PointerState& state);

  std::map<int, PointerState> pointers_;
};

}  // namespace plat
