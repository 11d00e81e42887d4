#pragma once
// UIMainProvider: the framework service that loads page main UIs by asset address,
// keeps them under handles (0, 1, 2, ... in creation order, never reused), keeps the
// ones marked cached and deletes the others when their lifetime ends. The page changer
// is its only client for creating and deleting. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/event/CommonParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/service/ServiceLifetimeEventReceiveServiceBase.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"

namespace kiv {

class UIMainProvider : public ServiceLifetimeEventReceiveServiceBase {
 public:
  /// Orders handles by value, which is creation order.
  struct HandleLess {
    [[nodiscard]] bool operator()(Handle a, Handle b) const noexcept { return a.Value < b.Value; }
  };
  /// One loaded page main UI.
  struct LoadedInfo {
    /// The UI survives lifetime ends.
    bool IsCacheEnable = false;
    /// The address its template was loaded from.
    std::string Address;
    /// The page main UI.
    std::weak_ptr<UIMainBase> UI;
    /// The template's load handle, released on delete unless the asset is kept.
    AddressableController::AssetHandle<plat::GameObject> LoadHandle;
    /// The object that holds the UI.
    std::weak_ptr<plat::GameObject> SceneObjectRef;
  };

  /// When true, lifetime ends delete nothing.
  bool IsDisableLifeTimeDelete = false;

  /// Takes the next handle, loads the template at `address`, instantiates it without
  /// a parent, gives the UI `lifeTime` and its handle and registers it. A failed or
  /// cancelled load fails the task; nothing is registered and the handle is used up.
  [[nodiscard]] plat::Task<Handle> CreateAsync(std::string address, std::shared_ptr<ILifeTimeHandle> lifeTime,
                                               plat::CancellationToken token);
  /// The UI of a registered handle; "F0018" through KivEvent::OnError otherwise.
  [[nodiscard]] std::shared_ptr<UIMainBase> Get(Handle handle) const;
  /// The first registered UI (in handle order) whose exact type is T, or null.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> Get() const {
    for (const auto& [handle, info] : loadedInfoMap_) {
      auto ui = info.UI.lock();
      if (!ui) continue;
      const UIMainBase& object = *ui;
      if (typeid(object) == typeid(T)) return std::static_pointer_cast<T>(ui);
    }
    return nullptr;
  }
  /// Marks the UI cached; "F0019" for a handle that is not registered.
  void SetEnableCache(Handle handle);
  /// Disposes and destroys the UI, releases its asset unless `isCacheAsset`, and
  /// forgets it; a UI whose object was destroyed elsewhere is forgotten and its asset
  /// released the same way. "F0017" for a handle that is not registered.
  void Delete(Handle handle, bool isCacheAsset);
  /// Calls `callback` with every registered live UI, in handle order; nothing when empty.
  void Foreach(const std::function<void(UIMainBase&)>& callback) const;
  /// Deletes (releasing the assets) the uncached UIs whose lifetime ends now.
  void OnLifeTimeEnd(const CommonParameter& ep) override;

  /// The registered entries.
  [[nodiscard]] const std::map<Handle, LoadedInfo, HandleLess>& LoadedInfoMap() const noexcept { return loadedInfoMap_; }

 private:
  [[noreturn]] static void ReportInvalidHandle(const char* errorCode);

  Handle seedHandle_;
  std::map<Handle, LoadedInfo, HandleLess> loadedInfoMap_;
  std::vector<Handle> removeMapKeyList_;
};

}  // namespace kiv
