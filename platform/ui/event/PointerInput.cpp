/*
 * Turns presses, moves and releases of numbered pointers into handler calls on UI objects. Press
 * raycasts, records in the pointer's PointerState which objects take the press and the drag, and
 * MoveTo and Release then act on that record. Each of them refreshes the hover chain through
 * UpdateHover. Cancel and OnDisable end a press through Lift, which needs neither a raycast nor an
 * event system. Handlers run in the middle of these steps and may destroy objects, so stored
 * objects are weak and are looked up again through Live before use.
 */
#include "platform/ui/event/PointerInput.h"

#include <algorithm>
#include <utility>

#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/event/EventHandlers.h"
#include "platform/ui/event/EventSystem.h"

namespace plat {

namespace {

std::shared_ptr<GameObject> Shared(GameObject* object) {
  return object && object->IsAlive() ? object->SharedFromThis() : nullptr;
}

// A destroyed object can stay in memory while someone still shares it, so a successful lock is not
// enough and IsAlive is checked too.
std::shared_ptr<GameObject> Live(const std::weak_ptr<GameObject>& weak) {
  auto object = weak.lock();
  return object && object->IsAlive() ? object : nullptr;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
  for (const GameObject* at = object; at; at = at->parent()) {
    if (at == ancestor) return true;
  }
  return false;
}

// The nearest object that is `a` or above it and also `b` or above it.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  // Climbs from `a` and stops at the first object that also contains `b`. For Panel/A and Panel/B
  // that is Panel; for an object and its own child it is the object itself. Null when the two
  // share no ancestor or `b` is null.
  for (GameObject* at = a; at; at = at->parent()) {
    if (IsAncestorOrSelf(at, b)) return at;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<EventSystem> PointerInput::System() const {
  if (!isActiveAndEnabled()) return nullptr;
  // A usable event system on the same object wins over the current one.
  if (auto own = gameObject().GetComponent<EventSystem>(); own && own->isActiveAndEnabled()) return own;
  return EventSystem::current();
}

std::shared_ptr<GameObject> PointerInput::Hit(const EventSystem& system, PointerEventData& data) const {
  std::vector<RaycastResult> results;
  system.RaycastAll(data, results);
  // An empty result overwrites the previous hit, so the event data never keeps a graphic the
  // pointer has left.
  data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
  data.enterEventCamera = data.pointerCurrentRaycast.eventCamera;
  return Live(data.pointerCurrentRaycast.gameObject);
}

std::shared_ptr<GameObject> PointerInput::ObjectAt(const glm::vec2& position) const {
  const auto system = System();
  if (!system) return nullptr;
  // A throwaway event, so that asking changes no pointer's state.
  PointerEventData probe;
  probe.position = position;
  return Hit(*system, probe);
}

void PointerInput::UpdateHover(PointerState& state, const std::shared_ptr<GameObject>& target) {
  PointerEventData& data = state.data;
  const auto current = Live(data.pointerEnter);
  if (!target || !current) {
    // Leaving everything: exit all that is hovered, innermost first.
    auto hovered = std::exchange(state.hovered, {});
    for (const auto& weak : hovered) {
      if (auto object = Live(weak)) {
        events::Execute<IPointerExitHandler>(object.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
      }
    }
    data.pointerEnter.reset();
    if (!target) return;
  }
  if (current && current == target) return;
  // Objects from the common root upwards stay hovered and get no event. Moving from Panel/A to
  // Panel/B exits A and enters B, while Panel hears nothing. With no current object the root is
  // null and the whole chain above the target is entered.
  GameObject* root = current ? CommonRoot(current.get(), target.get()) : nullptr;
  if (current) {
    for (GameObject* at = current.get(); at && at != root; at = at->parent()) {
      auto keep = Shared(at);
      events::Execute<IPointerExitHandler>(at, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
      // Removed here so that a later full exit does not send this object a second one.
      std::erase_if(state.hovered, [&](const std::weak_ptr<GameObject>& w) { return w.lock().get() == at; });
    }
  }
  data.pointerEnter = target;
  // The chain is gathered with shared ownership before any enter handler runs, since a handler may
  // reparent or destroy objects in it.
  std::vector<std::shared_ptr<GameObject>> entering;
  for (GameObject* at = target.get(); at && at != root; at = at->parent()) entering.push_back(Shared(at));
  for (const auto& object : entering) {
    if (!object) continue;
    events::Execute<IPointerEnterHandler>(object.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    state.hovered.push_back(object);
  }
}

void PointerInput::Press(const glm::vec2& position, PointerButton button, int pointerId) {
  // This is a full release at the old position, so the earlier press can still end in a click.
  if (IsPressed(pointerId)) Release(pointerId);
  const auto system = System();
  if (!system) return;
  // std::map keeps references to its elements valid on insertion, so a handler may press another
  // pointer while `state` is in use.
  PointerState& state = pointers_[pointerId];
  PointerEventData& data = state.data;
  data.position = position;
  data.pressPosition = position;
  data.delta = glm::vec2(0.0f);
  data.button = button;
  data.pointerId = pointerId;
  data.dragging = false;
  data.eligibleForClick = true;
  state.pressed = true;

  const auto over = Hit(*system, data);
  state.pressTaken = over != nullptr;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  data.pressEventCamera = data.pointerCurrentRaycast.eventCamera;

  // A press elsewhere ends the selection.
  if (auto selected = system->currentSelectedGameObject()) {
    // With nothing hit the handler is null, which also clears the selection. This comes before the
    // pointer-down handlers so that a selection they make is not wiped.
    if (events::GetEventHandler<ISelectHandler>(over.get()) != selected.get()) system->SetSelectedGameObject(nullptr);
  }
  UpdateHover(state, over);

  auto pressed = Shared(events::ExecuteHierarchy<IPointerDownHandler>(
      over.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); }));
  // The fallback lets an object with only a click handler be clicked, since Release compares the
  // click handler with pointerPress. If an inner object takes the down and its parent has the
  // click handler, the two differ and no click follows.
  if (!pressed) pressed = Shared(events::GetEventHandler<IPointerClickHandler>(over.get()));

  const double now = Time::unscaledTime();
  // Time is measured from press to press: presses of one object at 1.0, 1.2 and 1.6 seconds count
  // 1, 2 and 1. The null test keeps presses on nothing from matching each other. The pointer-down
  // handlers have already run and saw the previous count.
  if (pressed && pressed == Live(state.lastPress) && now - data.clickTime < kMultiClickSeconds) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  state.lastPress = pressed;
  data.pointerPress = pressed;
  data.rawPointerPress = over;

  auto drag = Shared(events::GetEventHandler<IDragHandler>(over.get()));
  data.pointerDrag = drag;
  if (drag) {
    events::Execute<IInitializePotentialDragHandler>(
        drag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  }
}

void PointerInput::MoveTo(const glm::vec2& position, int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.pressed) return;
  const auto system = System();
  if (!system) return;
  PointerState& state = it->second;
  PointerEventData& data = state.data;
  // Must be computed before the position is overwritten.
  data.delta = position - data.position;
  data.position = position;
  const auto over = Hit(*system, data);
  // Hover is refreshed even when the pointer has not moved, because the UI under it may have.
  UpdateHover(state, over);

  const auto drag = Live(data.pointerDrag);
  if (data.delta == glm::vec2(0.0f) || !drag) return;
  if (!data.dragging) {
    // Measured from the press point, not from the last move, and compared squared to avoid a root.
    // With a threshold of 10 and a press at (0, 0), a move to (6, 0) gives 36 < 100 and no drag;
    // going on to (6, 8) gives 100 and begins one. The same call then also sends the first OnDrag.
    const glm::vec2 moved = data.pressPosition - data.position;
    const float threshold = static_cast<float>(system->pixelDragThreshold());
    if (glm::dot(moved, moved) >= threshold * threshold) {
      events::Execute<IBeginDragHandler>(drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      data.dragging = true;
    }
  }
  if (!data.dragging) return;
  // When another object takes the drag, the pressed one is let go once, as pointerPress is then
  // empty. An object that is both keeps its press, and Release can still send it a click.
  if (auto pressed = Live(data.pointerPress); pressed && pressed != drag) {
    events::Execute<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
  }
  events::Execute<IDragHandler>(drag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void PointerInput::Release(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.pressed) return;
  PointerState& state = it->second;
  PointerEventData& data = state.data;
  // Cleared before any handler runs, so a nested Release or Cancel of this pointer does nothing.
  state.pressed = false;
  data.delta = glm::vec2(0.0f);
  const auto system = System();
  // Without an event system nothing counts as hit, so no click is sent, but pointer up, end drag
  // and the exits still are.
  const auto over = system ? Hit(*system, data) : nullptr;

  const auto pressed = Live(data.pointerPress);
  if (pressed) events::Execute<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (pressed && data.eligibleForClick && events::GetEventHandler<IPointerClickHandler>(over.get()) == pressed.get()) {
    events::Execute<IPointerClickHandler>(pressed.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  data.eligibleForClick = false;
  data.pointerPress.reset();
  data.rawPointerPress.reset();

  if (auto drag = Live(data.pointerDrag); drag && data.dragging) {
    events::Execute<IEndDragHandler>(drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  // Cleared after the end-drag handlers, which therefore still see a drag under way.
  data.dragging = false;
  data.pointerDrag.reset();
  UpdateHover(state, nullptr);
}

void PointerInput::Click(const glm::vec2& position, PointerButton button, int pointerId) {
  Press(position, button, pointerId);
  Release(pointerId);
}

bool PointerInput::IsPressed(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed;
}

std::vector<int> PointerInput::PressedPointers() const {
  std::vector<int> ids;
  for (const auto& [id, state] : pointers_) {
    if (state.pressed) ids.push_back(id);
  }
  return ids;
}

const PointerEventData* PointerInput::pointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // Points into the map, whose entries are never erased, so it stays valid as long as this
  // component and shows later changes to the pointer.
  return it == pointers_.end() ? nullptr : &it->second.data;
}

// Does not ask System(), which returns null for a disabled component, so it also works from
// OnDisable.
void PointerInput::Lift(PointerState& state) {
  state.pressed = false;
  PointerEventData& data = state.data;
  if (auto pressed = Live(data.pointerPress)) {
    events::Execute<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  }
  if (auto drag = Live(data.pointerDrag); drag && data.dragging) {
    events::Execute<IEndDragHandler>(drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.eligibleForClick = false;
  data.dragging = false;
  data.pointerPress.reset();
  data.rawPointerPress.reset();
  data.pointerDrag.reset();
  UpdateHover(state, nullptr);
}

void PointerInput::Cancel(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.pressed) return;
  Lift(it->second);
}

bool PointerInput::IsPointerTakenByUI(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressTaken;
}

// PressedPointers returns a copy of the ids, so handlers that press or release pointers do not
// upset the loop.
void PointerInput::OnDisable() {
  // Lift every finger so that no control is left pressed or dragged.
  for (int id : PressedPointers()) Lift(pointers_[id]);
}

Task<> PointerInput::DragAsync(std::weak_ptr<PointerInput> input, std::vector<glm::vec2> path, int pointerId,
                               CancellationToken token) {
  if (path.empty()) co_return;
  auto self = input.lock();
  if (!self || !self->IsAlive()) co_return;
  self->Press(path.front(), PointerButton::Left, pointerId);
  // The share is dropped before each wait so that a suspended drag does not keep the input alive;
  // it is locked again after the wait.
  self.reset();
  // Runs one pass beyond the last point, and that pass releases. Three points give a press at
  // once, moves after the first and second waits and a release after the third; a single point
  // gives a press and a release one wait later.
  for (std::size_t i = 1; i <= path.size(); ++i) {
    bool cancelled = false;
    try {
      auto wait = NextFrame(token);
      co_await wait;
    } catch (const OperationCanceledException&) {
      // Only noted here, so that the input is looked up again first: if it is gone, the drag ends
      // quietly even when cancelled; otherwise the pointer is released before the exception goes
      // on.
      cancelled = true;
    }
    self = input.lock();
    if (!self || !self->IsAlive()) co_return;
    if (cancelled) {
      self->Release(pointerId);
      throw OperationCanceledException();
    }
    if (i < path.size()) {
      self->MoveTo(path[i], pointerId);
    } else {
      self->Release(pointerId);
    }
    self.reset();
  }
}

}  // namespace plat
