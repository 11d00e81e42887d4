#pragma once
// UIPageCommonProvider: the provider of the page-common areas. Areas are listed in
// settings assets by name and template; resident ones are created, one after another,
// when the provider starts, the others on their first GetAsync. Each is instantiated,
// injected from the scope the UI facade handed over (when one is set), initialised,
// registered under its name hash, put on the page-common layer, closed ("CloseUI") and
// left inactive. Pages open and close the areas through the UI facade; page changes and
// lifetime ends never touch them. CreateAsync by name hash alone makes one more
// instance under a fresh Handle.
//
// Errors go through KivEvent::OnError (system name "UIPageCommonProvider"): "F0012"
// without a UI layer, "F0028" for Get of an unregistered name, "F0030" for a name no
// settings entry has. A name registered twice fails with std::invalid_argument. A
// creation that fails after its template loaded gives the template back and destroys
// its instance. Overlapping first requests for one area share one creation (one
// instance, one template load); a request that waited for a creation that failed
// starts its own. A named create while one of that name is under way fails with
// std::invalid_argument before anything loads. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceLifetimeEventReceiveServiceMonoBehaviorBase.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/pagecommon/UIPageCommonBase.h"
#include "framework/ui/pagecommon/UIPageCommonSettings.h"
#include "platform/assets/AssetReference.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/GameObject.h"

namespace kiv {

class UIPageCommonProvider : public ServiceLifetimeEventReceiveServiceMonoBehaviorBase {
 public:
  using TemplateHandle = AddressableController::AssetHandle<plat::GameObject>;

  /// One created area.
  struct LoadedInfo {
    /// Invalid except for areas created by handle.
    Handle handle;
    /// The template's address (the entry's asset id).
    std::string Address;
    /// The area; null once destroyed.
    std::weak_ptr<UIPageCommonBase> PageCommonUI;
    /// The template's load handle, released when the area is deleted.
    TemplateHandle LoadHandle;
    /// The area's object.
    std::weak_ptr<plat::GameObject> SceneObjectRef;
  };

  // --- editor data and services -------------------------------------------------------------------
  /// The settings assets to load at start, in order.
  [[nodiscard]] std::vector<plat::AssetReferenceT<UIPageCommonSettings>>& PageCommonSettingsList() noexcept {
    return pageCommonSettingsList_;
  }
  /// The name of the UI layer that takes the areas.
  void SetPageCommonUILayerName(std::string name) { pageCommonUILayerName_ = std::move(name); }
  [[nodiscard]] const std::string& PageCommonUILayerName() const noexcept { return pageCommonUILayerName_; }
  /// The UI layer service (filled by the container); may be absent.
  void SetUILayer(const std::shared_ptr<UILayer>& layer) { uiLayer_ = layer; }
  /// The scope whose container injects the areas made from now on; without one they
  /// are not injected.
  void SetPageCommonInjectionLifeTimeScope(const std::shared_ptr<plat::di::LifetimeScope>& scope) {
    injectionScope_ = scope;
  }

  // --- start -----------------------------------------------------------------------------------------
  /// Loads the settings assets one after another, keeping each settings object and
  /// releasing its handle at once. A failed load fails the task; earlier ones stay.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) override;
  /// "F0012" without a UI layer; otherwise creates the resident areas in settings
  /// order, one after another. A failure stops the creation of the rest.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
  /// Areas are released at the end of no lifetime: the base's handler only.
  void OnLifeTimeEnd(const CommonParameter& ep) override;

  // --- areas -----------------------------------------------------------------------------------------
  /// The area of the name hash, created from its settings entry on the first request
  /// ("F0030" when there is none); returned open or closed as it stands. Null when the
  /// registered area has been destroyed.
  plat::Task<std::shared_ptr<UIPageCommonBase>> GetAsync(std::int64_t pageCommonNameHash,
                                                         plat::CancellationToken cancelToken);
  /// The registered area; "F0028" when the name is not registered.
  [[nodiscard]] std::shared_ptr<UIPageCommonBase> Get(std::int64_t pageCommonNameHash) const;
  /// The UI of the first handle entry with `handle`, as T; null when none or not a T.
  template <class T = UIPageCommonBase>
  [[nodiscard]] std::shared_ptr<T> Get(Handle handle) const {
    for (const auto& info : loadedInfoList_) {
      if (info.handle == handle) return std::dynamic_pointer_cast<T>(info.PageCommonUI.lock());
    }
    return nullptr;
  }
  /// Creates the area from the template at `address` and registers it under the hash:
  /// instantiated, injected, initialised, registered, put on the layer, then closed
  /// and deactivated.
  plat::Task<> CreateAsync(std::string address, std::int64_t pageCommonNameHash, plat::CancellationToken cancelToken);
  /// Creates one more instance of the entry under a fresh handle (the handle number is
  /// used up even when the call fails): instantiated, injected, put on the layer,
  /// closed and deactivated; no initialisation hook runs.
  plat::Task<Handle> CreateAsync(std::int64_t pageCommonNameHash, plat::CancellationToken cancelToken);
  /// The first entry, over the loaded settings in order, named by the hash; "F0030"
  /// when none is.
  [[nodiscard]] const UIPageCommonSettingsData* GetPageCommonSettingsData(std::int64_t pageCommonNameHash) const;

  using ServiceMonoBehaviourBase::Delete;
  /// Deletes a named area: nothing when the name is not registered, its area is gone or
  /// its object is in no loaded scene; else disposes, detaches and destroys it,
  /// releases its template and forgets it.
  void Delete(std::int64_t pageCommonNameHash);
  /// Deletes the first handle entry with `handle` the same way; nothing when none has it.
  void Delete(Handle handle);
  /// Deletes every named area (a snapshot of the names); handle entries stay. Then the
  /// base disposal.
  void Dispose() override;

  /// The loaded settings, in load order.
  [[nodiscard]] const std::vector<std::shared_ptr<UIPageCommonSettings>>& LoadedPageCommonSettingsList() const noexcept {
    return loadedPageCommonSettingsList_;
  }
  /// The named entries.
  [[nodiscard]] const std::unordered_map<std::int64_t, LoadedInfo>& LoadedInfoMap() const noexcept {
    return loadedInfoMap_;
  }
  /// The entries made by handle, in creation order.
  [[nodiscard]] const std::vector<LoadedInfo>& LoadedInfoList() const noexcept { return loadedInfoList_; }

 private:
  /// Loads the template and makes an injected instance; the template is given back when
  /// the instance cannot be made.
  plat::Task<LoadedInfo> InstantiateAsync(std::string address, plat::CancellationToken cancelToken);
  /// Puts the area on the layer, closes it and deactivates it.
  plat::Task<> PlaceClosedAsync(std::shared_ptr<UIPageCommonBase> area, plat::CancellationToken cancelToken);
  /// Destroys the instance of a record that will not be kept and gives its template back.
  static void Discard(const LoadedInfo& info);
  /// Disposes, detaches and destroys the area of a record and gives its template back.
  void Release(const LoadedInfo& info);
  /// "F0012" when the UI layer is missing.
  void CheckLayer() const;

  /// A named creation under way.
  struct Creation {
    bool done = false;
  };

  std::vector<plat::AssetReferenceT<UIPageCommonSettings>> pageCommonSettingsList_;
  std::string pageCommonUILayerName_;
  std::weak_ptr<plat::di::LifetimeScope> injectionScope_;
  std::weak_ptr<UILayer> uiLayer_;
  std::vector<std::shared_ptr<UIPageCommonSettings>> loadedPageCommonSettingsList_;
  std::unordered_map<std::int64_t, LoadedInfo> loadedInfoMap_;
  std::unordered_map<std::int64_t, std::shared_ptr<Creation>> creations_;
  Handle handleSeed_;
  std::vector<LoadedInfo> loadedInfoList_;
};

}  // namespace kiv
