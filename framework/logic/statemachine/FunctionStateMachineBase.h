#pragma once
// FunctionStateMachineBase: what every function state machine is, whatever its owner
// type: a lifetime object and a disposable framework object (held weakly by the frame
// dispatcher), with its owner's liveness and a debug description. The request records
// of transitions are declared here so they are shared by every owner type.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "framework/core/service/IService.h"
#include "framework/core/lifetime/KivWeakOwner.h"
#include "framework/core/lifetime/LifeTime.h"
#include "platform/di/Container.h"

namespace kiv {

/// How a transition request moves through the history.
enum class FunctionStateExecMode : std::int32_t {
  Exec = 0,  ///< an ordinary transition
  Prev = 1,  ///< a step back through the history
  Next = 2,  ///< a step forward again
};

/// One transition request.
struct NextStateData {
  std::int64_t StateId = 0;
  /// The target state's StateName.
  std::string StateName;
  /// Handed to the target's state operation (empty: none).
  std::any Parameter;
  FunctionStateExecMode ExecMode = FunctionStateExecMode::Exec;
  bool IsNotAddHistory = false;
};

class FunctionStateMachineBase : public ILifeTimeObject, public IDisposeObject, public plat::IDisposable {
 public:
  using ExecMode = FunctionStateExecMode;

  [[nodiscard]] std::shared_ptr<ILifeTimeHandle> CurrentLifeTime() const override { return currentLifeTime_; }
  void SetCurrentLifeTime(std::shared_ptr<ILifeTimeHandle> lifeTime) override { currentLifeTime_ = std::move(lifeTime); }
  [[nodiscard]] bool IsDisposed() const noexcept final { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept final {
    isDisposed_ = value;
    MirrorDisposed(value);
  }

  /// Does nothing in the base.
  void Dispose() override {}
  /// The owner, held weakly; not alive in the base and once released or disposed.
  [[nodiscard]] virtual KivWeakOwner OwnerWeakReference() const { return {}; }
  /// A one-line description of the current states (debug); "" in the base.
  [[nodiscard]] virtual std::string GetCurrentStateInfoString() const { return ""; }

 private:
  std::shared_ptr<ILifeTimeHandle> currentLifeTime_;
  bool isDisposed_ = StartMirroringDisposed();
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace kiv
