/*
 * Gives static access to the input services through file-level slots that a KivInput instance
 * fills and clears. Each static call fetches its service from a slot, forwards to it, and falls
 * back to a neutral value when there is none. The UI hit test and ScaleAround use no slot, so they
 * work without a bound instance. The slots are shared by all instances, and g_owner records whose
 * bindings are current.
 */
#include "framework/page/input/KivInput.h"

#include "framework/core/facade/FacadeSlot.h"
#include "platform/input/Input.h"

namespace kiv {

namespace {
FacadeSlot<KeyBoardChecker> g_keyBoard{"KivInput.KeyBoardChecker"};
FacadeSlot<MouseChecker> g_mouse{"KivInput.MouseChecker"};
FacadeSlot<TouchChecker> g_touch{"KivInput.TouchChecker"};
FacadeSlot<TouchGestureDispatcher> g_gesture{"KivInput.TouchGestureDispatcher"};
// Holds the instance itself, so that Dispose can tell whether a newer instance has taken over.
FacadeSlot<const KivInput> g_owner{"KivInput"};
}  // namespace

// Binding passes this as the owner, which Dispose later names to unbind. bound_ keeps the services
// alive until the instance is destroyed, even after Dispose.
KivInput::KivInput(Services services) : bound_(std::move(services)), isBound_(true) {
  g_keyBoard.Bind(bound_.keyBoardChecker, this);
  g_mouse.Bind(bound_.mouseChecker, this);
  g_touch.Bind(bound_.touchChecker, this);
  g_gesture.Bind(bound_.touchGestureDispatcher, this);
  g_owner.Bind(this);
}

KivInput::~KivInput() { Dispose(); }

void KivInput::Dispose() noexcept {
  // The destructor calls Dispose as well, so a second run must do nothing.
  if (!isBound_) return;
  isBound_ = false;
  // When another KivInput was constructed after this one, the slots belong to it, and disposing
  // the older instance leaves them alone.
  if (g_owner.Raw() != this) return;
  g_keyBoard.Unbind(this);
  g_mouse.Unbind(this);
  g_touch.Unbind(this);
  g_gesture.Unbind(this);
  g_owner.Unbind(this);
}

std::shared_ptr<TouchGestureDispatcher> KivInput::GestureDispatcher() { return g_gesture.Get(); }
std::shared_ptr<TouchChecker> KivInput::Touch() { return g_touch.Get(); }

bool KivInput::IsKeyDown(plat::KeyCode key) {
  // The local shared pointer keeps the service alive for the length of the call; the other
  // forwarding methods do the same.
  auto s = g_keyBoard.Get();
  return s && s->IsDown(key);
}
bool KivInput::IsKeyOn(plat::KeyCode key) {
  auto s = g_keyBoard.Get();
  return s && s->IsOn(key);
}
bool KivInput::IsKeyUp(plat::KeyCode key) {
  auto s = g_keyBoard.Get();
  return s && s->IsUp(key);
}
bool KivInput::IsMouseDown(MouseChecker::EMouseState mouseState) {
  auto s = g_mouse.Get();
  return s && s->IsDown(mouseState);
}
bool KivInput::IsMouseOn(MouseChecker::EMouseState mouseState) {
  auto s = g_mouse.Get();
  return s && s->IsOn(mouseState);
}
bool KivInput::IsMouseUp(MouseChecker::EMouseState mouseState) {
  auto s = g_mouse.Get();
  return s && s->IsUp(mouseState);
}

int KivInput::GetTouchState(int fingerIndex) {
  auto s = g_touch.Get();
  return s ? static_cast<int>(s->GetTouchState(fingerIndex, false)) : -1;
}

// Drops the success flag, so a touch at (0, 0) looks the same as no touch. Use the overload with a
// destination where that matters.
glm::vec2 KivInput::GetTouchPosition(int fingerIndex) {
  glm::vec2 position{0.0f};
  (void)GetTouchPosition(position, fingerIndex);
  return position;
}

bool KivInput::GetTouchPosition(glm::vec2& destination, int fingerIndex) {
  // Cleared before the lookup, so the caller gets a defined value even without a service.
  destination = glm::vec2(0.0f);
  auto s = g_touch.Get();
  return s && s->GetTouchPosition(destination, fingerIndex, false);
}

int KivInput::GetToucheCount(bool isIgnoreUI) {
  auto s = g_touch.Get();
  return s ? s->GetToucheCount(isIgnoreUI) : 0;
}

glm::vec3 KivInput::GetTouchWorldPosition(const plat::Camera& camera, int fingerIndex) {
  auto s = g_touch.Get();
  return s ? s->GetTouchWorldPosition(camera, fingerIndex, false) : glm::vec3(0.0f);
}

plat::Ray KivInput::GetScreenPointToRay(const plat::Camera& camera, int fingerIndex) {
  if (auto s = g_touch.Get()) return s->GetScreenPointToRay(camera, fingerIndex, false);
  plat::Ray none;
  // A zero direction marks the missing ray; callers should test for it before normalising or
  // intersecting.
  none.direction = glm::vec3(0.0f);
  return none;
}

bool KivInput::GetScreenPointToXZPlanePosition(glm::vec3& result, const plat::Camera& camera, int fingerIndex) {
  result = glm::vec3(0.0f);
  auto s = g_touch.Get();
  return s && s->GetScreenPointToXZPlanePosition(result, camera, fingerIndex, false);
}

bool KivInput::GetScreenPointToXYPlanePosition(glm::vec3& result, const plat::Camera& camera, int fingerIndex) {
  result = glm::vec3(0.0f);
  auto s = g_touch.Get();
  return s && s->GetScreenPointToXYPlanePosition(result, camera, fingerIndex, false);
}

Handle KivInput::SubscribeTouchGesture(TouchGestureDispatcher::Action action, KivWeakOwner owner, bool isIgnoreUI,
                                       std::int32_t priority) {
  auto s = g_gesture.Get();
  // The dispatcher's handles start at 1, so passing this 0 to UnSubscribe later finds nothing and
  // is harmless.
  return s ? s->Subscribe(std::move(action), std::move(owner), isIgnoreUI, priority) : Handle(0);
}

Handle KivInput::SubscribeTouchGestureMono(TouchGestureDispatcher::Action action, KivWeakOwner owner,
                                           bool isIgnoreUI, std::int32_t priority) {
  auto s = g_gesture.Get();
  return s ? s->SubscribeMono(std::move(action), std::move(owner), isIgnoreUI, priority) : Handle(0);
}

// A handle has meaning only for the dispatcher that issued it, because each dispatcher counts from
// 1.
void KivInput::UnSubscribe(Handle handle) {
  if (auto s = g_gesture.Get()) s->UnSubscribe(handle);
}

bool KivInput::IsPointerOverUIObject(glm::vec2 screenPosition) { return GetPointerOverUIObjectNum(screenPosition) > 0; }

int KivInput::GetPointerOverUIObjectNum(glm::vec2 screenPosition) { return plat::Input::RaycastCount(screenPosition); }

// The pivot is compared with localPosition, so it must be given in the space of the target's
// parent. Only the x scales set the rate, so the pivot holds on all axes only when the scale
// changes uniformly. With pivot 10, position 14 and scale 1 to 2, the rate is 2 and the new
// position is 10 + 4 × 2 = 18.
void KivInput::ScaleAround(plat::GameObject& target, const glm::vec3& pivot, const glm::vec3& newScale) {
  plat::Transform& t = target.transform();
  // Read before the new scale is written, since the rate needs the old one. An old scale of 0
  // gives rate 0, which avoids the division and puts the target on the pivot.
  const float oldX = t.localScale().x;
  const float rate = oldX != 0.0f ? newScale.x / oldX : 0.0f;
  const glm::vec3 position = pivot + (t.localPosition() - pivot) * rate;
  t.set_localScale(newScale);
  t.set_localPosition(position);
}

}  // namespace kiv
