#pragma once
// KivInput: the static input facade over the keyboard, mouse and touch checkers and the
// gesture dispatcher, plus UI hit tests and scaling about a pivot. Its constructor binds
// the services it is given and Dispose (or destruction) unbinds them.
//
// Without their service the key, mouse and touch-state reads answer false or -1, the
// gesture operations do nothing (subscriptions return the handle value 0, never
// issued), and the other touch reads answer zero or false.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "framework/core/util/Handle.h"
#include "framework/core/lifetime/KivWeakOwner.h"
#include "framework/page/input/KeyBoardChecker.h"
#include "framework/page/input/MouseChecker.h"
#include "framework/page/input/TouchChecker.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/render/Camera.h"

namespace kiv {

class KivInput {
 public:
  /// The services the facade forwards to; any may be null.
  struct Services {
    std::shared_ptr<KeyBoardChecker> keyBoardChecker;
    std::shared_ptr<MouseChecker> mouseChecker;
    std::shared_ptr<TouchChecker> touchChecker;
    std::shared_ptr<TouchGestureDispatcher> touchGestureDispatcher;
  };

  explicit KivInput(Services services);
  ~KivInput();
  KivInput(const KivInput&) = delete;
  KivInput& operator=(const KivInput&) = delete;
  /// Unbinds the services this instance bound.
  void Dispose() noexcept;

  [[nodiscard]] static bool IsKeyDown(plat::KeyCode key);
  [[nodiscard]] static bool IsKeyOn(plat::KeyCode key);
  [[nodiscard]] static bool IsKeyUp(plat::KeyCode key);
  [[nodiscard]] static bool IsMouseDown(MouseChecker::EMouseState mouseState);
  [[nodiscard]] static bool IsMouseOn(MouseChecker::EMouseState mouseState);
  [[nodiscard]] static bool IsMouseUp(MouseChecker::EMouseState mouseState);

  /// The touch checker's state as an int; -1 without it.
  [[nodiscard]] static int GetTouchState(int fingerIndex = 0);
  /// The finger's position, zero over UI or when absent.
  [[nodiscard]] static glm::vec2 GetTouchPosition(int fingerIndex = 0);
  static bool GetTouchPosition(glm::vec2& destination, int fingerIndex = 0);
  [[nodiscard]] static int GetToucheCount(bool isIgnoreUI = false);
  [[nodiscard]] static glm::vec3 GetTouchWorldPosition(const plat::Camera& camera, int fingerIndex = 0);
  [[nodiscard]] static plat::Ray GetScreenPointToRay(const plat::Camera& camera, int fingerIndex = 0);
  static bool GetScreenPointToXZPlanePosition(glm::vec3& result, const plat::Camera& camera, int fingerIndex = 0);
  static bool GetScreenPointToXYPlanePosition(glm::vec3& result, const plat::Camera& camera, int fingerIndex = 0);

  /// The dispatcher's Subscribe / SubscribeMono; the handle value 0 without one.
  static Handle SubscribeTouchGesture(TouchGestureDispatcher::Action action, KivWeakOwner owner,
                                      bool isIgnoreUI = false, std::int32_t priority = 0);
  static Handle SubscribeTouchGestureMono(TouchGestureDispatcher::Action action, KivWeakOwner owner,
                                          bool isIgnoreUI = false, std::int32_t priority = 0);
  static void UnSubscribe(Handle handle);

  /// At least one UI object under the screen position (the current event system).
  [[nodiscard]] static bool IsPointerOverUIObject(glm::vec2 screenPosition);
  /// The number of UI objects under the screen position.
  [[nodiscard]] static int GetPointerOverUIObjectNum(glm::vec2 screenPosition);

  /// Sets the target's local scale to `newScale` and moves it so that `pivot` stays in
  /// place: position = pivot + (position − pivot) × (newScale.x ÷ old scale.x).
  static void ScaleAround(plat::GameObject& target, const glm::vec3& pivot, const glm::vec3& newScale);

  [[nodiscard]] static std::shared_ptr<TouchGestureDispatcher> GestureDispatcher();
  [[nodiscard]] static std::shared_ptr<TouchChecker> Touch();

 private:
  Services bound_;
  bool isBound_ = false;
};

}  // namespace kiv
