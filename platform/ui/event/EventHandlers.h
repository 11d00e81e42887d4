#pragma once
// The handler interfaces through which pointer and selection events reach components.
// Any component may implement any of them; the pointer injection (PointerInput) and the
// event system find handlers on the object hit by a pointer or on its parents, and call
// only components that are enabled and active.

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/event/PointerEventData.h"

namespace plat {

/// A press began over the object.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

/// The press that went down on the object ended (wherever the pointer is).
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

/// A press went down and came up on the object without turning into a drag.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

/// The pointer moved onto the object (or one of its children).
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

/// The pointer left the object (and all of its children).
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

/// A press went down on the object's drag target: a drag may follow.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(const PointerEventData& eventData) = 0;
};

/// The pressed pointer moved past the drag threshold.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

/// The pointer moved during a drag.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

/// The drag ended with the release of the pointer.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

/// The object became the event system's selected object.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};

/// The object stopped being the event system's selected object.
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

namespace events {

/// Calls `call(handler)` on every enabled, active component of `object` that implements
/// Handler, in component order; false when none does. Null objects have no handlers.
template <class Handler, class Call>
bool Execute(GameObject* object, Call&& call);

/// The nearest object, from `object` up through its parents, with an enabled, active
/// component implementing Handler; null when there is none.
template <class Handler>
[[nodiscard]] GameObject* GetEventHandler(GameObject* object);

/// Execute on GetEventHandler<Handler>(object); returns the object handled, or null.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call&& call);

}  // namespace events

}  // namespace plat

// --- definitions ---------------------------------------------------------------------------

namespace plat::events {

namespace detail {

template <class Handler>
std::vector<std::shared_ptr<Component>> HandlersOn(const GameObject& object) {
  std::vector<std::shared_ptr<Component>> out;
  for (const auto& component : object.components()) {
    if (!dynamic_cast<Handler*>(component.get())) continue;
    const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
    if (behaviour ? behaviour->isActiveAndEnabled() : object.activeInHierarchy()) out.push_back(component);
  }
  return out;
}

}  // namespace detail

template <class Handler, class Call>
bool Execute(GameObject* object, Call&& call) {
  if (!object || !object->IsAlive()) return false;
  // A snapshot that keeps each component alive while its handler runs.
  const auto handlers = detail::HandlersOn<Handler>(*object);
  for (const auto& component : handlers) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
    if (behaviour && !behaviour->isActiveAndEnabled()) continue;  // switched off by an earlier handler
    call(*dynamic_cast<Handler*>(component.get()));
  }
  return !handlers.empty();
}

template <class Handler>
GameObject* GetEventHandler(GameObject* object) {
  for (GameObject* at = object; at; at = at->parent()) {
    if (at->IsAlive() && !detail::HandlersOn<Handler>(*at).empty()) return at;
  }
  return nullptr;
}

template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call&& call) {
  GameObject* target = GetEventHandler<Handler>(object);
  if (target) Execute<Handler>(target, std::forward<Call>(call));
  return target;
}

}  // namespace plat::events
