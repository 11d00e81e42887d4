/*
 * Ranks UI raycast hits, holds the selected object and plays pointer input at most once per frame.
 * Update or a query leads into ProcessInput, which runs the PointerInput components on the same
 * object; their presses come back through RaycastAll and may clear the selection. The flags
 * selecting_ and processing_ keep handlers from re-entering those steps, and being enabled puts
 * the system in the registry that current() searches.
 */
#include "platform/ui/event/EventSystem.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/ui/base/EnabledRegistry.h"
#include "platform/ui/event/EventHandlers.h"
#include "platform/ui/event/GraphicRaycaster.h"
#include "platform/ui/event/PointerInput.h"
#include "platform/ui/render/Camera.h"

namespace plat {

namespace {

// True when `a` is drawn above `b`.
bool DrawnAbove(const RaycastResult& a, const RaycastResult& b) {
  const auto cameraA = a.eventCamera.lock();
  const auto cameraB = b.eventCamera.lock();
  // A hit without a camera ranks first, and an expired camera counts as none. Hits equal on all
  // keys compare false both ways, as std::stable_sort requires.
  if (!cameraA != !cameraB) return !cameraA;
  if (cameraA && cameraB && cameraA->depth() != cameraB->depth()) return cameraA->depth() > cameraB->depth();
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.distance < b.distance;
}

}  // namespace

std::shared_ptr<EventSystem> EventSystem::current() {
  auto systems = detail::RegistryOf<EventSystem>().Live();
  for (auto it = systems.rbegin(); it != systems.rend(); ++it) {
    if ((*it)->isActiveAndEnabled()) return *it;
  }
  return nullptr;
}

std::shared_ptr<GameObject> EventSystem::currentSelectedGameObject() const {
  auto selected = selected_.lock();
  return selected && selected->IsAlive() ? selected : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (selecting_) return;
  const auto previous = currentSelectedGameObject();
  if (previous.get() == object) return;
  selecting_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{selecting_};
  // The old object is still the selected one while its deselect handlers run; `previous` keeps it
  // in memory until this call ends.
  events::Execute<IDeselectHandler>(previous.get(), [](IDeselectHandler& h) { h.OnDeselect(); });
  selected_ = object ? object->SharedFromThis() : std::shared_ptr<GameObject>();
  events::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  results.clear();
  for (const auto& raycaster : detail::RegistryOf<GraphicRaycaster>().Live()) {
    raycaster->Raycast(eventData.position, results);
  }
  // Stable, so hits that tie keep the order in which the raycasters appended them.
  std::stable_sort(results.begin(), results.end(), DrawnAbove);
}

void EventSystem::ProcessInput() {
  if (processing_ || !isActiveAndEnabled()) return;
  const std::int64_t frame = Time::frameCount();
  if (frame == processedFrame_) return;
  // Recorded before the inputs run, so a handler that calls IsPointerTakenByUI midway reads the
  // state reached so far instead of playing the frame twice. A disabled system has returned above
  // without using up the frame.
  processedFrame_ = frame;
  processing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{processing_};
  for (const auto& input : gameObject().GetComponents<PointerInput>()) {
    if (input->isActiveAndEnabled()) input->Process();
  }
}

bool EventSystem::IsPointerTakenByUI(int pointerId) {
  ProcessInput();
  // Disabled inputs are asked too: lifting a pointer in OnDisable does not clear the record that
  // the UI took its press.
  for (const auto& input : gameObject().GetComponents<PointerInput>()) {
    if (input->IsPointerTakenByUI(pointerId)) return true;
  }
  return false;
}

bool EventSystem::IsTouchTakenByUI(int pointerId) {
  const auto system = current();
  return system && system->IsPointerTakenByUI(pointerId);
}

void EventSystem::Update() { ProcessInput(); }

void EventSystem::OnEnable() { detail::RegistryOf<EventSystem>().Add(*this); }
void EventSystem::OnDisable() { detail::RegistryOf<EventSystem>().Remove(*this); }

}  // namespace plat
