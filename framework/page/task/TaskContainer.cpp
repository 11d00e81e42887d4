#include "framework/page/task/TaskContainer.h"

#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "platform/engine/Application.h"

namespace kiv {

plat::Task<Handle> TaskContainer::CreateAsync(std::string address, std::shared_ptr<ILifeTimeHandle> lifeTime,
                                              plat::CancellationToken cancelToken) {
  // The handle taken now is the one registered and returned, whatever other
  // creations do to the seed while this one waits for its template.
  const Handle handle = ++seedHandle_;
  const std::weak_ptr<plat::Object> self = WeakSelf();
  plat::Task<TemplateHandle> load = AddressableController::LoadAssetAsync<plat::GameObject>(address, cancelToken);
  TemplateHandle loadHandle = co_await load;
  if (!plat::IsAlive(self)) {
    AddressableController::UnLoadAsset(loadHandle.Untyped());
    throw plat::OperationCanceledException();
  }
  std::shared_ptr<TaskBase> task;
  try {
    task = Kiv::InstantiatePrefab<TaskBase>(loadHandle.Result());
  } catch (...) {
    AddressableController::UnLoadAsset(loadHandle.Untyped());
    throw;
  }
  task->SetCurrentLifeTime(std::move(lifeTime));
  LoadedInfo info;
  info.Address = std::move(address);
  info.Task = task;
  info.LoadHandle = loadHandle;
  info.GameObjectRef = std::static_pointer_cast<plat::GameObject>(task->gameObject().WeakSelf().lock());
  task->gameObject().transform().SetParent(&gameObject().transform(), false);
  loadedInfoMap_.insert_or_assign(handle.Value, std::move(info));
  AddressableController::UnLoadAsset(loadHandle.Untyped());
  co_return handle;
}

std::shared_ptr<TaskBase> TaskContainer::Get(Handle handle) const {
  const auto it = loadedInfoMap_.find(handle.Value);
  if (it == loadedInfoMap_.end()) ReportInvalidHandle("F0010");
  return it->second.Task.lock();
}

void TaskContainer::Delete(Handle& handle, bool /*isCacheAsset*/) {
  const auto it = loadedInfoMap_.find(handle.Value);
  if (it == loadedInfoMap_.end()) ReportInvalidHandle("F0007");
  if (auto task = it->second.Task.lock()) task->SetIsDisposed(true);
  if (auto object = it->second.GameObjectRef.lock(); object && object->IsAlive()) plat::Object::Destroy(object.get());
  loadedInfoMap_.erase(it);
  handle.SetInvalid();
}

void TaskContainer::SetEnableCache(Handle handle) {
  const auto it = loadedInfoMap_.find(handle.Value);
  if (it == loadedInfoMap_.end()) ReportInvalidHandle("F0013");
  it->second.IsCacheEnable = true;
}

void TaskContainer::Foreach(const std::function<void(TaskBase&)>& callback) const {
  if (!callback) return;
  std::vector<std::shared_ptr<TaskBase>> tasks;
  tasks.reserve(loadedInfoMap_.size());
  for (const auto& [key, info] : loadedInfoMap_) {
    if (auto task = info.Task.lock(); task && task->IsAlive()) tasks.push_back(std::move(task));
  }
  for (const auto& task : tasks) callback(*task);
}

void TaskContainer::OnLifeTimeEnd(const CommonParameter& ep) {
  if (isDisableLifeTimeDelete_) return;
  removeMapKeyList_.clear();
  for (const auto& [key, info] : loadedInfoMap_) {
    if (info.IsCacheEnable) continue;
    const auto task = info.Task.lock();
    if (!task) continue;
    const auto lifeTime = task->CurrentLifeTime();
    if (lifeTime && lifeTime->IsMatchLifeTime(ep)) removeMapKeyList_.emplace_back(key);
  }
  for (Handle handle : removeMapKeyList_) Delete(handle, false);
  removeMapKeyList_.clear();
}

void TaskContainer::ReportInvalidHandle(const char* code) {
  KivEvent::OnError(code, "TaskContainer", "", "invalid task handle", true, plat::CurrentStackTrace());
}

}  // namespace kiv
