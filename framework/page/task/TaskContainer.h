#pragma once
// TaskContainer: the framework service (a scene-object service) that keeps the page
// tasks. It loads a task's template by address through the AddressableController,
// instantiates it under its own scene object, hands out a Handle for it, and deletes
// it on request or when the task's lifetime ends (unless the task is cached or
// lifetime deletion is switched off). Handles start at 0 and are never reused; each
// creation keeps the handle it took when it started, so creations that overlap never
// share one. Unknown handles are reported through KivEvent::OnError ("invalid task
// handle": F0007 delete, F0010 get, F0013 cache), which throws. Main thread only.
//
//   Handle h = co_await container->CreateAsync("Task/Battle.prefab", pageLifeTime, token);
//   auto task = container->Get(h);
//   ...
//   container->Delete(h);   // h comes back invalid

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/CommonParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/service/ServiceLifetimeEventReceiveServiceMonoBehaviorBase.h"
#include "framework/page/task/TaskBase.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"

namespace kiv {

class TaskContainer : public plat::Cloneable<TaskContainer, ServiceLifetimeEventReceiveServiceMonoBehaviorBase> {
 public:
  using TemplateHandle = AddressableController::AssetHandle<plat::GameObject>;

  /// One created task.
  struct LoadedInfo {
    /// Survives lifetime ends while set (SetEnableCache).
    bool IsCacheEnable = false;
    /// The template's address.
    std::string Address;
    /// The task; null once its object is gone.
    std::weak_ptr<TaskBase> Task;
    /// The template's load handle (given back when the task was created).
    TemplateHandle LoadHandle;
    /// The task's scene object.
    std::weak_ptr<plat::GameObject> GameObjectRef;
  };

  TaskContainer() = default;
  /// A copy for a clone starts empty.
  TaskContainer(const TaskContainer& other) : Cloneable(other), isDisableLifeTimeDelete_(other.isDisableLifeTimeDelete_) {}

  /// When true, lifetime ends delete nothing (false by default).
  [[nodiscard]] bool IsDisableLifeTimeDelete() const noexcept { return isDisableLifeTimeDelete_; }
  void SetIsDisableLifeTimeDelete(bool value) noexcept { isDisableLifeTimeDelete_ = value; }

  /// Loads the template at `address`, instantiates its TaskBase under the container's
  /// object (local placement kept, "(Clone)" stripped), gives it `lifeTime`, records
  /// it and gives the template's handle back at once; returns the task's handle. A
  /// failed load or a template without a TaskBase fails the task and records nothing
  /// (the handle number stays used).
  [[nodiscard]] plat::Task<Handle> CreateAsync(std::string address, std::shared_ptr<ILifeTimeHandle> lifeTime,
                                               plat::CancellationToken cancelToken = {});
  /// The task of `handle`; F0010 for an unknown handle.
  [[nodiscard]] std::shared_ptr<TaskBase> Get(Handle handle) const;
  /// Marks the task disposed, destroys its object (at the end of the frame), forgets
  /// it and sets `handle` invalid; F0007 for an unknown handle. The template's
  /// reference was given back at creation, so `isCacheAsset` has nothing left to keep
  /// and no other holder's reference is touched.
  void Delete(Handle& handle, bool isCacheAsset = false);
  using ServiceMonoBehaviourBase::Delete;
  /// Keeps the task over lifetime ends; F0013 for an unknown handle.
  void SetEnableCache(Handle handle);
  /// Calls `callback` with every live task, in handle order; nothing for an empty callback.
  void Foreach(const std::function<void(TaskBase&)>& callback) const;
  /// Deletes every uncached task whose lifetime matches the ended one, unless
  /// lifetime deletion is off.
  void OnLifeTimeEnd(const CommonParameter& ep) override;

  /// The recorded tasks by handle value.
  [[nodiscard]] const std::map<std::int32_t, LoadedInfo>& LoadedInfoMap() const noexcept { return loadedInfoMap_; }

 private:
  [[noreturn]] static void ReportInvalidHandle(const char* code);

  bool isDisableLifeTimeDelete_ = false;
  Handle seedHandle_;
  std::map<std::int32_t, LoadedInfo> loadedInfoMap_;
  std::vector<Handle> removeMapKeyList_;
};

}  // namespace kiv
