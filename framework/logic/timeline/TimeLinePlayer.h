#pragma once
// TimeLinePlayer: the framework service that creates timeline objects from templates
// loaded by address, hands each out under its own handle (0, 1, 2, ... never reused),
// and deletes them (destroys the object, releases the template) on request or when
// the lifetime each is bound to ends. A created object is not played; callers play
// it through Get(handle). Main thread.
//
//   Handle h = co_await player->Create("Timeline/Splash.prefab", lifeTime, nullptr, token);
//   player->Get(h)->Play(0.0);
//   player->Delete(h);

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/CommonParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/service/ServiceLifetimeEventReceiveServiceBase.h"
#include "framework/logic/timeline/TimeLineObject.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"

namespace kiv {

class TimeLinePlayer : public ServiceLifetimeEventReceiveServiceBase {
 public:
  /// What the player keeps of one created timeline object.
  struct LoadedInfo {
    /// The template's address.
    std::string Address;
    /// The created component.
    std::weak_ptr<kiv::TimeLineObject> TimeLineObject;
    /// The template's load handle, released on deletion.
    AddressableController::AssetHandle<plat::GameObject> LoadHandle;
    /// The created scene object.
    std::weak_ptr<plat::GameObject> SceneObjectRef;
  };

  /// When true, lifetime ends delete nothing (false at start).
  bool IsDisableLifeTimeDelete = false;

  /// Loads the template at `address`, instantiates it, binds `bindTrackList` (may be
  /// null), ties the object to `lifeTime` and returns its new handle. A failed load,
  /// a template without a TimeLineObject or a bind list naming a missing track fails
  /// the task; the handle number is used up, nothing is recorded, and the template and
  /// any copy made are given back.
  [[nodiscard]] plat::Task<Handle> Create(std::string address, std::shared_ptr<ILifeTimeHandle> lifeTime,
                                          const std::vector<TimeLineBindTrackData>* bindTrackList,
                                          plat::CancellationToken cancelToken);
  /// The object of `handle`; reports "F0015" through KivEvent::OnError (which throws)
  /// for a handle that no entry has.
  [[nodiscard]] std::shared_ptr<TimeLineObject> Get(Handle handle) const;
  /// Disposes and destroys the object of `handle`, releases its template and forgets
  /// it; reports "F0014" for a handle that no entry has.
  void Delete(Handle handle);
  /// Deletes, in handle order, every object bound to the ended lifetime, unless
  /// IsDisableLifeTimeDelete is set; objects without a lifetime are left alone.
  void OnLifeTimeEnd(const CommonParameter& ep) override;

  /// The recorded objects by handle.
  [[nodiscard]] const std::map<Handle, LoadedInfo>& LoadedInfoMap() const noexcept { return loadedInfoMap_; }

 private:
  Handle seedHandle_;
  std::map<Handle, LoadedInfo> loadedInfoMap_;
  std::vector<Handle> removeMapKeyList_;
};

}  // namespace kiv
