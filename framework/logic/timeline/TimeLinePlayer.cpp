/*
 * Keeps a map from handle to created timeline object, and pairs each loaded template with one
 * release. Create fills an entry only after loading, instantiating and binding have all succeeded;
 * Delete takes the entry out and gives everything back, and OnLifeTimeEnd goes through Delete too.
 * The map holds the objects weakly, so the scene owns them, not this service.
 */
#include "framework/logic/timeline/TimeLinePlayer.h"

#include <exception>

#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "platform/engine/Application.h"
#include "platform/engine/Object.h"
#include "platform/text/Format.h"

namespace kiv {

plat::Task<Handle> TimeLinePlayer::Create(std::string address, std::shared_ptr<ILifeTimeHandle> lifeTime,
                                          const std::vector<TimeLineBindTrackData>* bindTrackList,
                                          plat::CancellationToken cancelToken) {
  // The number is taken before the first suspension, so overlapping calls get different handles
  // even when their loads finish in another order. The list behind bindTrackList is read after the
  // load and must stay alive until then.
  const Handle handle = ++seedHandle_;
  plat::Task<AddressableController::AssetHandle<plat::GameObject>> load =
      AddressableController::LoadAssetAsync<plat::GameObject>(address, std::move(cancelToken));
  AddressableController::AssetHandle<plat::GameObject> loadHandle = co_await load;
  std::shared_ptr<TimeLineObject> timeline;
  std::exception_ptr failure;
  try {
    timeline = Kiv::InstantiatePrefab<TimeLineObject>(loadHandle.Result());
    timeline->BindTrack(bindTrackList);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Nothing is recorded, so nothing would ever give the copy and the template back.
    if (timeline) plat::Object::Destroy(&timeline->gameObject());
    AddressableController::UnLoadAsset(loadHandle.Untyped());
    std::rethrow_exception(failure);
  }
  timeline->SetCurrentLifeTime(std::move(lifeTime));
  LoadedInfo info;
  info.Address = std::move(address);
  info.TimeLineObject = timeline;
  info.LoadHandle = loadHandle;
  info.SceneObjectRef = std::static_pointer_cast<plat::GameObject>(timeline->gameObject().WeakSelf().lock());
  loadedInfoMap_.insert_or_assign(handle, std::move(info));
  timeline->SetHandle(handle);
  co_return handle;
}

std::shared_ptr<TimeLineObject> TimeLinePlayer::Get(Handle handle) const {
  const auto it = loadedInfoMap_.find(handle);
  // OnError throws, which is what keeps the end iterator from being dereferenced below. A recorded
  // handle can still yield null once its component has been destroyed elsewhere.
  if (it == loadedInfoMap_.end()) {
    KivEvent::OnError("F0015", "TimeLinePlayer", "", plat::Format("invalid timeLineObject handle {0}", handle.Value),
                      true, plat::CurrentStackTrace());
  }
  return it->second.TimeLineObject.lock();
}

void TimeLinePlayer::Delete(Handle handle) {
  const auto it = loadedInfoMap_.find(handle);
  if (it == loadedInfoMap_.end()) {
    KivEvent::OnError("F0014", "TimeLinePlayer", "", "invalid timeLineObject handle", true,
                      plat::CurrentStackTrace());
  }
  // The entry leaves the map before anything is torn down, so code that runs during destruction no
  // longer finds the handle. The template is released last, after its copy.
  LoadedInfo info = std::move(it->second);
  loadedInfoMap_.erase(it);
  if (auto timeline = info.TimeLineObject.lock()) timeline->SetIsDisposed(true);
  if (auto object = info.SceneObjectRef.lock()) plat::Object::Destroy(object.get());
  AddressableController::UnLoadAsset(info.LoadHandle.Untyped());
}

void TimeLinePlayer::OnLifeTimeEnd(const CommonParameter& ep) {
  if (IsDisableLifeTimeDelete) return;
  // Handles are collected first because Delete erases from the map, which would invalidate the
  // iterator of a loop over it.
  removeMapKeyList_.clear();
  for (const auto& [handle, info] : loadedInfoMap_) {
    const auto timeline = info.TimeLineObject.lock();
    if (!timeline) continue;
    const auto lifeTime = timeline->CurrentLifeTime();
    if (lifeTime && lifeTime->IsMatchLifeTime(ep)) removeMapKeyList_.push_back(handle);
  }
  for (const Handle handle : removeMapKeyList_) Delete(handle);
}

}  // namespace kiv
