#pragma once
// Component and Behaviour: what is attached to a scene object.
//
// Life cycle of a Behaviour (each call made by the engine, never by user code):
//   Awake      once, when its object is first active in the hierarchy
//   OnEnable   each time it becomes enabled and active
//   Start      once, at the start of the first frame after it was first enabled
//   FixedUpdate / Update / LateUpdate   each frame while enabled and active
//              (a behaviour that does not override one of them is called for it once:
//              the default marks it, and the engine leaves it out of that pass from then
//              on; an override therefore never calls the default)
//   OnDisable  each time it stops being enabled and active (also before destruction)
//   OnDestroy  once, when it or its object is destroyed (if it was ever awoken)
// An exception thrown from any of these is logged as an exception message and the
// frame goes on.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/Object.h"

namespace plat {

class Behaviour;
class GameObject;
class Transform;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  /// The scene object this component is attached to; throws once it is destroyed.
  [[nodiscard]] GameObject& gameObject() const;
  /// The scene object, or null once the component is destroyed.
  [[nodiscard]] GameObject* gameObjectOrNull() const noexcept { return gameObject_; }
  [[nodiscard]] Transform& transform() const;

  /// A copy of this component for a cloned object. Components that can be part of a
  /// template derive Cloneable; the default refuses.
  [[nodiscard]] virtual std::shared_ptr<Component> Clone() const;

 protected:
  /// For Clone(): copies the component's own fields, not its attachment.
  Component(const Component& other);

  // The life-cycle callbacks (Behaviour::kOwn* bits) the component's class defines or may
  // define itself; asked once, when the component is attached. Unknown: all of them.
  [[nodiscard]] virtual unsigned char OwnCallbacks() const noexcept;

 private:
  friend class GameObject;
  friend class Engine;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  // This component as a behaviour (set by Behaviour's constructors), or null: what the
  // object's activation walk asks of every component, without a cast.
  Behaviour* behaviour_ = nullptr;
};

class Behaviour : public Component {
 public:
  Behaviour() { behaviour_ = this; }

  [[nodiscard]] bool enabled() const noexcept { return enabled_; }
  void set_enabled(bool value);
  /// Enabled, and its object active in the hierarchy.
  [[nodiscard]] bool isActiveAndEnabled() const noexcept;

 protected:
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) { behaviour_ = this; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { unusedPasses_ |= kFixedUpdatePass; }
  virtual void Update() { unusedPasses_ |= kUpdatePass; }
  virtual void LateUpdate() { unusedPasses_ |= kLateUpdatePass; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Engine;
  template <class, class>
  friend class Cloneable;

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  // OnEnable called and OnDisable not yet
  bool queued_ = false;   // in the engine's list of behaviours
  bool stopNoted_ = false;  // noted as stopped since the engine's last sweep
  // The callbacks its class defines itself (set when attached): a walk calls no other.
  static constexpr unsigned char kOwnAwake = 1, kOwnOnEnable = 2, kOwnOnDisable = 4;
  unsigned char ownCallbacks_ = kOwnAwake | kOwnOnEnable | kOwnOnDisable;
  // The per-frame passes (bits below): the ones the behaviour does not use (its default
  // ran), and the engine's pass lists it is in.
  static constexpr unsigned char kFixedUpdatePass = 1, kUpdatePass = 2, kLateUpdatePass = 4;
  unsigned char unusedPasses_ = 0;
  unsigned char inPasses_ = 0;
  std::uint32_t queueEngine_ = 0;  // the serial number of the engine whose list it is in
  std::size_t queueIndex_ = 0;     // its entry in the engine's list, while queued_
};

/// Base for components that can be copied into a clone: `class Foo : public Cloneable<Foo> {}`.
template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
 public:
  using Base::Base;
  [[nodiscard]] std::shared_ptr<Component> Clone() const override {
    return MakeObject<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  Cloneable() = default;
  Cloneable(const Cloneable& other) : Base(other) {}

  // What Derived declares itself, known from its type: a callback that Derived (or a class
  // between it and Behaviour) declares, or one it does not let this base name, counts as
  // its own. A class derived further from Derived may declare more: it counts as unknown.
  [[nodiscard]] unsigned char OwnCallbacks() const noexcept override {
    constexpr unsigned char kAll = Behaviour::kOwnAwake | Behaviour::kOwnOnEnable | Behaviour::kOwnOnDisable;
    if (typeid(*this) != typeid(Derived)) return kAll;
    using Default = void (Behaviour::*)();
    unsigned char own = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&Derived::Awake), Default>; })
      own |= Behaviour::kOwnAwake;
    if constexpr (!requires { requires std::is_same_v<decltype(&Derived::OnEnable), Default>; })
      own |= Behaviour::kOwnOnEnable;
    if constexpr (!requires { requires std::is_same_v<decltype(&Derived::OnDisable), Default>; })
      own |= Behaviour::kOwnOnDisable;
    return own;
  }
};

}  // namespace plat
