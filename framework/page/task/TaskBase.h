#pragma once
// TaskBase: the component of a page task, page-level logic without a UI that a page
// brings along. A task is a scene object made from a template by the TaskContainer;
// the page changer switches it on, hands it the page's token, awaits its
// InitializeTaskAsync and later calls StartTask. Derived tasks override those two.

#include <any>
#include <memory>
#include <string>

#include "framework/core/service/IService.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace kiv {

/// What the page changer drives of a page task.
class ITask {
 public:
  virtual ~ITask() = default;
  /// The name of the task's scene object.
  [[nodiscard]] virtual const std::string& InstanceName() = 0;
  /// Prepares the task for the page it belongs to.
  virtual plat::Task<> InitializeTaskAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                           plat::CancellationToken cancelToken) = 0;
  /// The page change has finished.
  virtual void StartTask() = 0;
};

class TaskBase : public plat::Cloneable<TaskBase, plat::Behaviour>,
                 public ITask,
                 public ILifeTimeObject,
                 public IDisposeObject,
                 public plat::IDisposable {
 public:
  TaskBase() = default;
  /// A copy for a clone: the token, the name, the lifetime and the disposed mark start afresh.
  TaskBase(const TaskBase& other) : Cloneable(other) {}

  /// The token of the page the task belongs to (set by the page changer).
  plat::CancellationToken PageCancelToken;

  /// The scene object's name, read on first use and kept from then on.
  [[nodiscard]] const std::string& InstanceName() override {
    if (!hasInstanceName_) {
      instanceName_ = gameObject().name();
      hasInstanceName_ = true;
    }
    return instanceName_;
  }
  /// Completes at once in the base.
  plat::Task<> InitializeTaskAsync(std::string, std::string, std::any, plat::CancellationToken) override {
    return plat::Task<>::CompletedTask();
  }
  /// Does nothing in the base.
  void StartTask() override {}

  [[nodiscard]] std::shared_ptr<ILifeTimeHandle> CurrentLifeTime() const override { return currentLifeTime_; }
  void SetCurrentLifeTime(std::shared_ptr<ILifeTimeHandle> lifeTime) override { currentLifeTime_ = std::move(lifeTime); }
  [[nodiscard]] bool IsDisposed() const noexcept final { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept final {
    isDisposed_ = value;
    MirrorDisposed(value);
  }
  /// Marks the task disposed; the container destroys its object.
  void Dispose() override { SetIsDisposed(true); }

 private:
  bool hasInstanceName_ = false;
  std::string instanceName_;
  std::shared_ptr<ILifeTimeHandle> currentLifeTime_;
  bool isDisposed_ = StartMirroringDisposed();
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace kiv
