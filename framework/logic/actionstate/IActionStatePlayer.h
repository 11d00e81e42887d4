#pragma once
// IActionStatePlayer: what an action world and its systems see of a player, and
// ActionStateOwnerReference, the player's weak reference to its owner.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/service/IService.h"
#include "framework/core/variable/VariableContainer.h"
#include "framework/logic/actionstate/ActionStatePlayerData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/Object.h"

namespace kiv {

/// The weak reference of a player to its owner. For an engine object (a scene
/// component) it reports the owner gone once the engine destroyed it; for any other
/// owner it reports it alive while it exists. An empty reference (no owner) has no target.
class ActionStateOwnerReference {
 public:
  ActionStateOwnerReference() = default;
  template <class T>
  explicit ActionStateOwnerReference(const std::shared_ptr<T>& owner) : target_(owner) {
    if constexpr (std::is_base_of_v<plat::Object, T>) {
      object_ = std::static_pointer_cast<plat::Object>(owner);
    } else if constexpr (std::is_polymorphic_v<T>) {
      if (auto object = std::dynamic_pointer_cast<plat::Object>(owner)) object_ = object;
    }
    isEngineObject_ = owner && !object_.expired();
    if (isEngineObject_) engineObject_ = object_.lock().get();
  }

  /// True while the owner exists.
  [[nodiscard]] bool HasTarget() const noexcept { return !target_.expired(); }
  /// True while the owner exists and, for an engine object, has not been destroyed.
  [[nodiscard]] bool IsAlive() const noexcept {
    if (target_.expired()) return false;
    // Asked for every player each frame: on the main thread an owner that has not expired
    // stays while it is read, so the check takes no reference to it.
    return !isEngineObject_ || (!object_.expired() && engineObject_->IsAlive());
  }
  /// True when the owner is an engine object.
  [[nodiscard]] bool IsEngineObject() const noexcept { return isEngineObject_; }

 private:
  std::weak_ptr<const void> target_;
  std::weak_ptr<plat::Object> object_;
  const plat::Object* engineObject_ = nullptr;
  bool isEngineObject_ = false;
};

class IActionStatePlayer : public IDisposeObject, public plat::IDisposable {
 public:
  using CompleteCallback = std::function<void()>;

  /// The player's variables (may be null); systems may give a player one.
  [[nodiscard]] virtual const std::shared_ptr<VariableContainer>& GetVariableContainer() const = 0;
  virtual void SetVariableContainer(std::shared_ptr<VariableContainer> container) = 0;
  /// The parsed data the player runs (null before set-up).
  [[nodiscard]] virtual const std::shared_ptr<ActionStatePlayerData>& GetActionStatePlayerData() const = 0;
  [[nodiscard]] virtual const ActionStateOwnerReference& OwnerWeakReference() const = 0;
  /// The name of the state last entered; none before the first.
  [[nodiscard]] virtual std::optional<std::string> CurrentStateName() const = 0;
  [[nodiscard]] virtual float StateLifeTimeSec() const = 0;
  [[nodiscard]] virtual bool IsStateLifeTimeZero() const = 0;
  /// The play parameter as a plain object.
  [[nodiscard]] virtual std::any CurrentStateParameter() const = 0;
  [[nodiscard]] virtual bool IsPlaying() const = 0;
  /// Completes once the player is no longer playing.
  [[nodiscard]] virtual plat::Task<> WaitCompleteAsync(plat::CancellationToken cancelToken) = 0;
  /// Leaves the current state and enters `stateId` (a keyword or reserved id allowed).
  virtual void ChangeState(std::int64_t stateId, bool isReplay) = 0;
  /// One step of the current state by the world's scaled frame time.
  virtual void UpdateFrame(float deltaTime, plat::CancellationToken cancelToken) = 0;
  virtual void Play(CompleteCallback onComplete, bool isReplay) = 0;
  /// Plays with a parameter given as a plain object (std::bad_any_cast for a wrong type).
  virtual void Play(const std::any& parameter, CompleteCallback onComplete, bool isReplay) = 0;
  virtual void Cancel() = 0;
  virtual void Finish() = 0;
  virtual void FinishSuccess() = 0;
  virtual void FinishFailed() = 0;
  virtual void FinishCancel() = 0;
  [[nodiscard]] virtual plat::Task<> ReloadAsync(plat::CancellationToken cancelToken) = 0;
};

}  // namespace kiv
