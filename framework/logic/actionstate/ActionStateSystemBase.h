#pragma once
// ActionStateSystemBase: the contract of an action-state system, one object per action
// kind and world, which carries out that kind of action for every player of the world.
// A system must call the completion callback of each request exactly once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/service/IService.h"
#include "framework/logic/actionstate/IActionData.h"
#include "framework/logic/actionstate/IActionStatePlayer.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace kiv {

/// Marker of the action-state system interface.
class IActionStateSystem {
 public:
  virtual ~IActionStateSystem() = default;
};

class ActionStateSystemBase : public IActionStateSystem, public IDisposeObject, public plat::IDisposable {
 public:
  [[nodiscard]] bool IsDisposed() const noexcept final { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept final {
    isDisposed_ = value;
    MirrorDisposed(value);
  }
  /// Sets IsDisposed.
  void Dispose() override { SetIsDisposed(true); }

  /// True while the system holds no active request (the world then skips it).
  [[nodiscard]] virtual bool IsNoReqData() const { return false; }
  /// The action kind's name ("KivFramework.ActionState.WaitTimeActionStateSystem").
  [[nodiscard]] virtual std::string ActionName() const { return {}; }
  /// Kiv::H(ActionName()).
  [[nodiscard]] virtual std::int64_t ActionId() const { return 0; }

  /// Takes the services the system needs from the world's injection scope.
  virtual void InjectDependencies(plat::di::IObjectResolver& /*resolver*/) {}
  /// Parses the entry's setup text and stores it as the entry's ActionSetup.
  [[nodiscard]] virtual plat::Task<> SetupSystemAsync(std::shared_ptr<IActionData> srcData,
                                                      plat::CancellationToken cancelToken);
  /// Allocates the request buffer; called once before registration.
  virtual void InitializeSystem() {}
  /// Starts one action for `player`; `onComplete` runs once when it ends.
  virtual void RequestSystem(const std::shared_ptr<IActionData>& /*srcData*/, std::function<void()> /*onComplete*/,
                             const std::shared_ptr<IActionStatePlayer>& /*player*/,
                             plat::CancellationToken /*cancelToken*/) {}
  /// Advances every active request by the scaled frame time.
  virtual void UpdateSystem(float /*deltaTime*/, plat::CancellationToken /*cancelToken*/) {}
  /// Ends every active request of `player` at once.
  virtual void CompleteSystem(const IActionStatePlayer* /*player*/) {}
  /// Marks every active request of `player` cancelled; the next update ends them.
  virtual void CancelSystem(const IActionStatePlayer* /*player*/) {}

 private:
  bool isDisposed_ = StartMirroringDisposed();
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

/// Marks a class as an action-state system; nothing reads it.
struct ActionStateSystemAttribute {};

}  // namespace kiv
