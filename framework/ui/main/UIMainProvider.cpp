/*
 * Loads page templates, instantiates them and keeps one map entry per handle, which ties together
 * the UI, its scene object and the template's load handle. CreateAsync adds entries; Delete takes
 * them out, called by a client or by OnLifeTimeEnd. The map refers to the UI and its object
 * weakly, so they can disappear first, and lookups lock the pointer before using it.
 */
#include "framework/ui/main/UIMainProvider.h"

#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "platform/engine/Application.h"
#include "platform/engine/Object.h"

namespace kiv {

plat::Task<Handle> UIMainProvider::CreateAsync(std::string address, std::shared_ptr<ILifeTimeHandle> lifeTime,
                                               plat::CancellationToken token) {
  // Taken before the first suspension, so overlapping creates get different handles, numbered in
  // call order and not in the order the loads finish.
  const Handle handle = ++seedHandle_;
  plat::Task<AddressableController::AssetHandle<plat::GameObject>> load =
      AddressableController::LoadAssetAsync<plat::GameObject>(address, std::move(token));
  AddressableController::AssetHandle<plat::GameObject> loadHandle = co_await load;
  std::shared_ptr<UIMainBase> ui;
  try {
    ui = Kiv::InstantiatePrefab<UIMainBase>(loadHandle.Result());
  } catch (...) {
    // Nothing is registered, so nothing would ever give the template back.
    AddressableController::UnLoadAsset(loadHandle.Untyped());
    throw;
  }
  ui->SetCurrentLifeTime(std::move(lifeTime));
  LoadedInfo info;
  info.IsCacheEnable = false;
  info.Address = std::move(address);
  info.UI = ui;
  info.LoadHandle = loadHandle;
  info.SceneObjectRef = std::static_pointer_cast<plat::GameObject>(ui->gameObject().WeakSelf().lock());
  loadedInfoMap_.insert_or_assign(handle, std::move(info));
  ui->SetHandle(handle);
  co_return handle;
}

// Callers use their map iterator straight after the check, so this must not return.
void UIMainProvider::ReportInvalidHandle(const char* errorCode) {
  KivEvent::OnError(errorCode, "UIMainProvider", "", "invalid ui handle", true, plat::CurrentStackTrace());
}

std::shared_ptr<UIMainBase> UIMainProvider::Get(Handle handle) const {
  const auto it = loadedInfoMap_.find(handle);
  if (it == loadedInfoMap_.end()) ReportInvalidHandle("F0018");
  return it->second.UI.lock();
}

void UIMainProvider::SetEnableCache(Handle handle) {
  const auto it = loadedInfoMap_.find(handle);
  if (it == loadedInfoMap_.end()) ReportInvalidHandle("F0019");
  it->second.IsCacheEnable = true;
}

void UIMainProvider::Delete(Handle handle, bool isCacheAsset) {
  const auto it = loadedInfoMap_.find(handle);
  if (it == loadedInfoMap_.end()) ReportInvalidHandle("F0017");
  // A UI destroyed by someone else is forgotten too: its entry and template would
  // otherwise outlive it for good.
  auto object = it->second.SceneObjectRef.lock();
  auto ui = it->second.UI.lock();
  if (ui && ui->IsAlive()) ui->Dispose();
  // Checked after Dispose, so an object that is gone by then is not destroyed a second time.
  if (object && object->IsAlive()) plat::Object::Destroy(object.get());
  if (!isCacheAsset) AddressableController::UnLoadAsset(it->second.LoadHandle.Untyped());
  loadedInfoMap_.erase(it);
}

void UIMainProvider::Foreach(const std::function<void(UIMainBase&)>& callback) const {
  if (!callback) return;
  for (const auto& [handle, info] : loadedInfoMap_) {
    if (auto ui = info.UI.lock()) callback(*ui);
  }
}

void UIMainProvider::OnLifeTimeEnd(const CommonParameter& ep) {
  if (IsDisableLifeTimeDelete) return;
  // Emptied first, so handles gathered in an earlier pass are not deleted again.
  removeMapKeyList_.clear();
  for (const auto& [handle, info] : loadedInfoMap_) {
    if (info.IsCacheEnable) continue;
    auto ui = info.UI.lock();
    if (!ui) continue;
    const auto lifeTime = ui->CurrentLifeTime();
    if (lifeTime && lifeTime->IsMatchLifeTime(ep)) removeMapKeyList_.push_back(handle);
  }
  // A second loop, because Delete erases from the map and would invalidate the iterator of the
  // loop above.
  for (const Handle handle : removeMapKeyList_) Delete(handle, false);
}

}  // namespace kiv
