#pragma once
// Object: the base of every engine object (scene objects and their components).
//
// Objects are created through the engine's factories (GameObject::Create,
// GameObject::AddComponent, Instantiate), owned by their scene, and held by everyone
// else as std::weak_ptr. Destroy() is deferred to the end of the frame;
// DestroyImmediate() destroys at once. IsAlive() tells a live object from a destroyed one.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/async/CancellationToken.h"

namespace plat {

class GameObject;
class Component;

/// Thrown when a destroyed object is used where a live one is needed.
class MissingReferenceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  /// A number unique among the objects of this process.
  [[nodiscard]] int GetInstanceID() const noexcept { return instanceId_; }

  /// False once the object has been destroyed (or was never created by the engine).
  [[nodiscard]] bool IsAlive() const noexcept { return !destroyed_; }
  /// True once Destroy() has been called, even before the end of the frame.
  [[nodiscard]] bool IsDestroyPending() const noexcept { return destroyPending_; }

  /// A token cancelled when this object is destroyed.
  [[nodiscard]] CancellationToken GetCancellationTokenOnDestroy();

  /// Destroys the object (a scene object with its children and components, or one
  /// component) at the end of the current frame.
  static void Destroy(Object* object);
  static void Destroy(const std::shared_ptr<Object>& object) { Destroy(object.get()); }
  /// Destroys the object now.
  static void DestroyImmediate(Object* object);
  static void DestroyImmediate(const std::shared_ptr<Object>& object) { DestroyImmediate(object.get()); }
  /// Keeps a root scene object (with its children) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  /// A shared pointer to this object, or null when it was not created by the engine.
  [[nodiscard]] std::shared_ptr<Object> SharedSelf() const noexcept { return self_.lock(); }
  [[nodiscard]] std::weak_ptr<Object> WeakSelf() const noexcept { return self_; }
  /// Whether the engine made the object and it has not been released: SharedSelf() is not
  /// null. Reads no reference count it would change.
  [[nodiscard]] bool HasSharedSelf() const noexcept { return !self_.expired(); }

 protected:
  Object();
  explicit Object(std::string name);
  /// Copies the name only; identity and state are the new object's own.
  Object(const Object& other, int /*cloneTag*/);

  /// Marks the object destroyed and cancels its destruction token.
  void MarkDestroyed();

 private:
  friend class Engine;
  friend class GameObject;
  template <class T, class... Args>
  friend std::shared_ptr<T> MakeObject(Args&&... args);

  std::string name_;
  int instanceId_;
  bool destroyed_ = false;
  bool destroyPending_ = false;
  std::weak_ptr<Object> self_;
  std::unique_ptr<CancellationTokenSource> destroyCts_;
};

/// Creates an engine object and records its own weak pointer.
template <class T, class... Args>
std::shared_ptr<T> MakeObject(Args&&... args) {
  auto object = std::make_shared<T>(std::forward<Args>(args)...);
  static_cast<Object&>(*object).self_ = object;
  return object;
}

/// True when the weakly held object still exists and has not been destroyed.
template <class T>
[[nodiscard]] bool IsAlive(const std::weak_ptr<T>& weak) noexcept {
  auto strong = weak.lock();
  return strong && strong->IsAlive();
}

}  // namespace plat
