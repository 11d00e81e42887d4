#pragma once
// FacadeSlot: where a static facade keeps the service it forwards to, and
// FacadeRegistry: every slot of the process, so that a reboot can unbind them all.
//
// A slot holds one service: either a raw pointer that the service binds from its own
// constructor and unbinds in its Dispose (the event bus, the frame dispatcher), or a
// service held weakly that is handed to the slot by whoever binds the facade (the UI,
// input and page facades). A slot may also keep a service that its facade made itself
// (`BindOwned`: a store made on first use, a config loaded by a tool); that is the only
// strong hold a slot has, and Reset drops it. `Get()` gives the service while it is
// bound, exists and has not reported IsDisposed. Unbind forgets the service only when the one asking is the
// one that bound it, so an old service ending late never unbinds its successor. A hook
// slot (`HookSlot`) holds a std::function that a higher layer installs.
//
// Every slot registers itself by name when it is constructed; slots are static objects
// of the facades. FacadeRegistry::ResetAll() unbinds every slot, and BoundNames() tells
// which are still bound (a reboot and its tests use them). Main thread only: in the
// sanitizer build every bind, unbind and read of a slot and every call of a hook aborts,
// naming the slot, when it is made from another thread (plat::CheckMainThread).
//
//   FacadeSlot<UILayer> g_uiLayer{"KivUI.UILayer"};
//   g_uiLayer.Bind(layer, this);    if (auto layer = g_uiLayer.Get()) ...
//   g_uiLayer.Unbind(this);

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/service/IService.h"
#include "platform/async/MainThread.h"
#include "platform/engine/Object.h"

namespace kiv {

class FacadeSlotBase;

class FacadeRegistry {
 public:
  /// Unbinds every slot of the process.
  static void ResetAll() noexcept;
  /// The names of the slots that are bound now, in order of registration.
  [[nodiscard]] static std::vector<std::string> BoundNames();
  /// The names of every registered slot.
  [[nodiscard]] static std::vector<std::string> Names();

 private:
  friend class FacadeSlotBase;
  static std::vector<FacadeSlotBase*>& Slots() noexcept;
};

class FacadeSlotBase {
 public:
  FacadeSlotBase(const FacadeSlotBase&) = delete;
  FacadeSlotBase& operator=(const FacadeSlotBase&) = delete;

  [[nodiscard]] const char* Name() const noexcept { return name_; }
  /// True while something is bound (a weakly held service may have ended meanwhile).
  [[nodiscard]] virtual bool IsBound() const noexcept = 0;
  /// Forgets what is bound, whoever bound it.
  virtual void Reset() noexcept = 0;

 protected:
  explicit FacadeSlotBase(const char* name);
  virtual ~FacadeSlotBase();

 private:
  const char* name_;
};

template <class T>
class FacadeSlot final : public FacadeSlotBase {
 public:
  explicit FacadeSlot(const char* name) : FacadeSlotBase(name) {}

  /// Binds a service that binds itself (from its constructor: no shared pointer may
  /// hold it yet); it must unbind before it ends.
  void Bind(T* service) noexcept { Bind(service, service); }
  /// Binds a service by pointer on behalf of `binder`, which unbinds it before it ends.
  void Bind(T* service, const void* binder) noexcept {
    plat::CheckMainThread(Name());
    Reset();
    raw_ = service;
    binder_ = service != nullptr ? binder : nullptr;
  }
  /// Binds a service held weakly, on behalf of `binder` (the facade object binding it).
  void Bind(const std::shared_ptr<T>& service, const void* binder) noexcept {
    plat::CheckMainThread(Name());
    Reset();
    weak_ = service;
    binder_ = service ? binder : nullptr;
  }
  /// Binds a service that the slot keeps until the next bind or Reset; only another
  /// bind or a Reset unbinds it.
  void BindOwned(std::shared_ptr<T> service) noexcept {
    Bind(service, this);
    owned_ = std::move(service);
  }
  /// Forgets the service if `binder` bound it (for a self-bound service: the service).
  void Unbind(const void* binder) noexcept {
    plat::CheckMainThread(Name());
    if (binder_ == binder) Reset();
  }
  void Reset() noexcept override {
    raw_ = nullptr;
    weak_.reset();
    owned_.reset();
    binder_ = nullptr;
  }
  [[nodiscard]] bool IsBound() const noexcept override { return binder_ != nullptr; }

  /// The self-bound service, or null.
  [[nodiscard]] T* Raw() const noexcept {
    plat::CheckMainThread(Name());
    return raw_;
  }
  /// The weakly held service while it exists, has not reported IsDisposed (a framework
  /// object) and has not been destroyed (an engine object); else null.
  [[nodiscard]] std::shared_ptr<T> Get() const noexcept {
    plat::CheckMainThread(Name());
    std::shared_ptr<T> service = weak_.lock();
    if (!service) return nullptr;
    if constexpr (std::derived_from<T, IDisposeObject>) {
      if (service->IsDisposed()) return nullptr;
    }
    if constexpr (std::derived_from<T, plat::Object>) {
      if (!service->IsAlive()) return nullptr;
    }
    return service;
  }

 private:
  T* raw_ = nullptr;
  std::weak_ptr<T> weak_;
  std::shared_ptr<T> owned_;
  const void* binder_ = nullptr;
};

/// A hook that a higher layer installs: a std::function of signature `F`, called like
/// one.
template <class F>
class HookSlot;

template <class R, class... Args>
class HookSlot<R(Args...)> final : public FacadeSlotBase {
 public:
  using Function = std::function<R(Args...)>;

  explicit HookSlot(const char* name) : FacadeSlotBase(name) {}
  /// Takes the other slot's hook (this slot keeps its own name and registration).
  HookSlot& operator=(const HookSlot& other) {
    hook_ = other.hook_;
    return *this;
  }
  HookSlot& operator=(Function hook) {
    hook_ = std::move(hook);
    return *this;
  }
  HookSlot& operator=(std::nullptr_t) noexcept {
    hook_ = nullptr;
    return *this;
  }
  [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(hook_); }
  /// Calls the hook (std::bad_function_call when none is installed).
  R operator()(Args... args) const {
    plat::CheckMainThread(Name());
    return hook_(std::forward<Args>(args)...);
  }
  [[nodiscard]] const Function& Get() const noexcept { return hook_; }
  void Reset() noexcept override { hook_ = nullptr; }
  [[nodiscard]] bool IsBound() const noexcept override { return static_cast<bool>(hook_); }

 private:
  Function hook_;
};

}  // namespace kiv
