#pragma once
// The dependency container: registrations by type, resolution through a chain of
// lifetime scopes, entry points driven by the frame loop, and disposal in reverse
// order of creation.
//
//   builder.Register<ConfigProvider>([](IObjectResolver& r) {
//     return std::make_shared<ConfigProvider>(r.Resolve<FrameworkSettings>());
//   }).As<IService>().AsSelf();
//   builder.RegisterInstance(settings);
//   builder.RegisterComponent(updaterComponent);
//   builder.RegisterEntryPoint<StartEntryPoint>(factory);   // IAsyncStartable, ITickable, ...
//   builder.RegisterBuildCallback([](IObjectResolver& r) { r.Resolve<Facade>(); });
//
// C++ has no reflection: every registration names its factory. Every registration is
// a singleton of its container. Resolving an unregistered type throws ResolveException
// naming the type.
//
// A type may be the key of several registrations of one scope (an ordered list, such as
// the services of the start sequence): ResolveAll<T>() gives them in registration order,
// while Resolve<T>() of such a type fails naming it. VerifyOnBuild() makes Build resolve
// every registration at once, so a missing dependency fails at start, naming the
// registration that needs it.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat {

class GameObject;

/// Released by the container that created it, in reverse order of creation.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

namespace di {

// Entry points: the container calls them from the frame loop once it is built.
class IAsyncStartable {
 public:
  virtual ~IAsyncStartable() = default;
  /// Run once, in the first frame's Update after the container was built. The token is
  /// cancelled when the container is disposed.
  virtual Task<> StartAsync(CancellationToken token) = 0;
};
class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;  // every frame, in the Update timing
};
class IFixedTickable {
 public:
  virtual ~IFixedTickable() = default;
  virtual void FixedTick() = 0;  // every physics step
};
class ILateTickable {
 public:
  virtual ~ILateTickable() = default;
  virtual void LateTick() = 0;  // every frame, in the LateUpdate timing
};
class IPostLateTickable {
 public:
  virtual ~IPostLateTickable() = default;
  virtual void PostLateTick() = 0;  // every frame, after all updates
};

/// Thrown when a type cannot be resolved or a registration is wrong.
class ResolveException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The readable name of a type, for messages.
[[nodiscard]] std::string TypeName(const std::type_index& type);

/// Components that receive their dependencies when a container injects their object.
class IInjectable {
 public:
  virtual ~IInjectable() = default;
  virtual void Inject(class IObjectResolver& resolver) = 0;
};

class IObjectResolver {
 public:
  virtual ~IObjectResolver() = default;

  /// The instance registered for T here or in a parent scope; throws ResolveException.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> Resolve() {
    return std::static_pointer_cast<T>(ResolveRaw(typeid(T)));
  }
  /// The same, or null when T is not registered.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> TryResolve() {
    return std::static_pointer_cast<T>(TryResolveRaw(typeid(T)));
  }
  /// Every instance registered under T, in registration order: those of the nearest
  /// scope (this one, else the first parent) that has any; empty when none has.
  template <class T>
  [[nodiscard]] std::vector<std::shared_ptr<T>> ResolveAll() {
    std::vector<std::shared_ptr<T>> out;
    for (auto& p : ResolveAllRaw(typeid(T))) out.push_back(std::static_pointer_cast<T>(std::move(p)));
    return out;
  }
  /// Hands every IInjectable component of the object (and its children) this resolver.
  void InjectGameObject(GameObject& object);

  virtual std::shared_ptr<void> ResolveRaw(const std::type_index& type) = 0;
  virtual std::shared_ptr<void> TryResolveRaw(const std::type_index& type) = 0;
  virtual std::vector<std::shared_ptr<void>> ResolveAllRaw(const std::type_index& type) = 0;
};

class Container;

/// One registration: how the instance is made and under which types it is found.
class Registration {
 public:
  using Factory = std::function<std::shared_ptr<void>(IObjectResolver&)>;
  using Cast = std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)>;

 private:
  friend class ContainerBuilder;
  friend class Container;
  template <class T>
  friend class RegistrationBuilder;

  std::type_index implementation = typeid(void);
  Factory factory;
  std::vector<std::pair<std::type_index, Cast>> keys;
  std::pair<std::type_index, Cast> self{typeid(void), nullptr};  // used when no key was given
  std::function<void(const std::shared_ptr<void>&)> dispose;  // null: not disposed
  bool isInstance = false;
  bool isEntryPoint = false;
  // Entry-point hooks, filled for types that implement the interfaces.
  std::function<IAsyncStartable*(const std::shared_ptr<void>&)> asyncStartable;
  std::function<ITickable*(const std::shared_ptr<void>&)> tickable;
  std::function<IFixedTickable*(const std::shared_ptr<void>&)> fixedTickable;
  std::function<ILateTickable*(const std::shared_ptr<void>&)> lateTickable;
  std::function<IPostLateTickable*(const std::shared_ptr<void>&)> postLateTickable;
};

template <class T>
class RegistrationBuilder {
 public:
  explicit RegistrationBuilder(Registration& r) : r_(&r) {}
  /// Also resolve the instance as each of these base types.
  template <class... Interfaces>
  RegistrationBuilder& As() {
    (AddKey<Interfaces>(), ...);
    return *this;
  }
  /// Resolve it as its own type too (the default when no As<> is given).
  RegistrationBuilder& AsSelf() {
    AddKey<T>();
    return *this;
  }

 private:
  template <class I>
  void AddKey() {
    static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>, "As<I>() needs T to derive from I");
    for (const auto& k : r_->keys) {
      if (k.first == std::type_index(typeid(I))) return;
    }
    r_->keys.emplace_back(typeid(I), [](const std::shared_ptr<void>& p) -> std::shared_ptr<void> {
      return std::static_pointer_cast<I>(std::static_pointer_cast<T>(p));
    });
  }
  Registration* r_;
};

class ContainerBuilder {
 public:
  template <class T>
  using Factory = std::function<std::shared_ptr<T>(IObjectResolver&)>;

  /// A singleton made by `factory` on first resolution.
  template <class T>
  RegistrationBuilder<T> Register(Factory<T> factory) {
    Registration& r = Add<T>();
    r.factory = [factory = std::move(factory)](IObjectResolver& resolver) -> std::shared_ptr<void> {
      return factory(resolver);
    };
    if constexpr (std::is_base_of_v<IDisposable, T>) {
      r.dispose = [](const std::shared_ptr<void>& p) { std::static_pointer_cast<T>(p)->Dispose(); };
    }
    return RegistrationBuilder<T>(r);
  }
  /// A singleton made with T's default constructor.
  template <class T>
  RegistrationBuilder<T> Register() {
    return Register<T>([](IObjectResolver&) { return std::make_shared<T>(); });
  }
  /// An existing object; the container never disposes it.
  template <class T>
  RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance) {
    Registration& r = Add<T>();
    r.isInstance = true;
    r.factory = [instance = std::move(instance)](IObjectResolver&) -> std::shared_ptr<void> { return instance; };
    return RegistrationBuilder<T>(r);
  }
  /// An existing component of a scene object; disposed with the container when it is
  /// IDisposable (its object's destruction is the scene's business).
  template <class T>
  RegistrationBuilder<T> RegisterComponent(std::shared_ptr<T> component) {
    RegistrationBuilder<T> b = RegisterInstance<T>(std::move(component));
    if constexpr (std::is_base_of_v<IDisposable, T>) {
      last_->dispose = [](const std::shared_ptr<void>& p) { std::static_pointer_cast<T>(p)->Dispose(); };
    }
    return b;
  }
  /// A singleton whose entry-point interfaces the frame loop drives.
  template <class T>
  RegistrationBuilder<T> RegisterEntryPoint(Factory<T> factory) {
    RegistrationBuilder<T> b = Register<T>(std::move(factory));
    Registration& r = *last_;
    r.isEntryPoint = true;
    if constexpr (std::is_base_of_v<IAsyncStartable, T>)
      r.asyncStartable = [](const std::shared_ptr<void>& p) -> IAsyncStartable* { return static_cast<T*>(p.get()); };
    if constexpr (std::is_base_of_v<ITickable, T>)
      r.tickable = [](const std::shared_ptr<void>& p) -> ITickable* { return static_cast<T*>(p.get()); };
    if constexpr (std::is_base_of_v<IFixedTickable, T>)
      r.fixedTickable = [](const std::shared_ptr<void>& p) -> IFixedTickable* { return static_cast<T*>(p.get()); };
    if constexpr (std::is_base_of_v<ILateTickable, T>)
      r.lateTickable = [](const std::shared_ptr<void>& p) -> ILateTickable* { return static_cast<T*>(p.get()); };
    if constexpr (std::is_base_of_v<IPostLateTickable, T>)
      r.postLateTickable = [](const std::shared_ptr<void>& p) -> IPostLateTickable* {
        return static_cast<T*>(p.get());
      };
    return b;
  }
  /// Called with the built container, in registration order, before entry points start.
  void RegisterBuildCallback(std::function<void(IObjectResolver&)> callback) {
    buildCallbacks_.push_back(std::move(callback));
  }

  /// Makes Build resolve every registration, in registration order, before the build
  /// callbacks run: a registration that cannot be made fails the build with a
  /// ResolveException naming it and what it lacks.
  ContainerBuilder& VerifyOnBuild(bool verify = true) noexcept {
    verify_ = verify;
    return *this;
  }

  /// Builds the container. Entry points start driving from the next frame loop run.
  [[nodiscard]] std::shared_ptr<Container> Build(std::shared_ptr<Container> parent = nullptr);

 private:
  template <class T>
  Registration& Add() {
    auto r = std::make_unique<Registration>();
    r->implementation = typeid(T);
    r->self = {typeid(T), [](const std::shared_ptr<void>& p) { return p; }};
    last_ = r.get();
    registrations_.push_back(std::move(r));
    return *last_;
  }

  std::vector<std::unique_ptr<Registration>> registrations_;
  std::vector<std::function<void(IObjectResolver&)>> buildCallbacks_;
  Registration* last_ = nullptr;
  bool verify_ = false;
};

/// A built container: one lifetime scope's registrations and the singletons made.
class Container final : public IObjectResolver, public std::enable_shared_from_this<Container> {
 public:
  ~Container() override;

  std::shared_ptr<void> ResolveRaw(const std::type_index& type) override;
  std::shared_ptr<void> TryResolveRaw(const std::type_index& type) override;
  std::vector<std::shared_ptr<void>> ResolveAllRaw(const std::type_index& type) override;

  [[nodiscard]] const std::shared_ptr<Container>& parent() const noexcept { return parent_; }
  /// Cancelled when the container is disposed (the token of the async start).
  [[nodiscard]] CancellationToken DisposeToken() const noexcept { return disposeCts_.Token(); }
  /// Stops the entry points and disposes what this container made, newest first.
  void Dispose();
  [[nodiscard]] bool IsDisposed() const noexcept { return disposed_; }

 private:
  friend class ContainerBuilder;
  Container() = default;

  struct Slot {
    Registration* registration = nullptr;
    std::shared_ptr<void> instance;
    bool resolving = false;
  };

  using Entry = std::pair<Slot*, Registration::Cast*>;

  std::shared_ptr<void> Instance(Slot& slot);
  /// The one registration under `type`; null when there is none; throws when there are several.
  Slot* Find(const std::type_index& type, Registration::Cast** cast);
  void Verify();
  void StartEntryPoints();

  std::shared_ptr<Container> parent_;
  std::vector<std::unique_ptr<Registration>> registrations_;
  std::unordered_map<std::type_index, std::vector<Entry>> byType_;  // in registration order
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<Slot*> created_;  // in order of creation
  CancellationTokenSource disposeCts_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool disposed_ = false;
};

}  // namespace di
}  // namespace plat
