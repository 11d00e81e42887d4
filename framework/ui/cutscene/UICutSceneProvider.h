#pragma once
// UICutSceneProvider: the framework service (a scene-object service) that plays the
// cut scenes. Settings assets list each cut scene by name, template and residency; a
// cut scene is addressed by Kiv::H of its name. Resident cut scenes are created when
// the services start and kept; the others are recorded then, created on first use and
// destroyed at the end of every page lifetime. Every cut scene is instantiated from
// its template, injected from the scope the UI facade handed over, put under the
// provider's named UI layer and left inactive; those made by name share the
// provider's full-screen click guard, which is shown while one plays.
//
// Play, wait, end:
//   co_await provider->PlayAsync(Kiv::H("InGameGet"), token);      // guard shown, PlayCutSceneUI published
//   co_await provider->WaitCloseAsync(Kiv::H("InGameGet"), token); // until the cut scene reports its end
//   co_await provider->EndPlayAsync(Kiv::H("InGameGet"), false, token);
// Ending with `isStay` leaves the cut scene and the guard on screen as the staying
// cut scene; the next EndPlayAsync of another cut scene ends it first and clears the
// mark, and so does its own end without `isStay`. Unknown names are no error: the operations do nothing (null, invalid handle).
// Load and instantiation failures fail the awaiting operation. Two callers that need
// the same cut scene created at once share one creation. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/event/CommonParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceLifetimeEventReceiveServiceMonoBehaviorBase.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/base/UIBase.h"
#include "framework/ui/cutscene/UICutSceneBase.h"
#include "framework/ui/cutscene/UICutSceneSettings.h"
#include "framework/ui/layer/UILayer.h"
#include "platform/assets/AssetReference.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/GameObject.h"

namespace kiv {

class UICutSceneProvider : public ServiceLifetimeEventReceiveServiceMonoBehaviorBase {
 public:
  using TemplateHandle = AddressableController::AssetHandle<plat::GameObject>;

  /// The staying mark's "no cut scene" value.
  static constexpr std::int64_t NoneCutScene = static_cast<std::int64_t>(0xdb3906803d754563ULL);

  /// One cut scene: an entry of the name map, or an instance made by handle.
  struct LoadedInfo {
    /// Invalid for entries of the name map; the instance's handle otherwise.
    Handle handle;
    /// The template's address (the asset GUID text).
    std::string Address;
    /// The settings name (empty for instances made by handle).
    std::string Name;
    /// The view; empty while a non-resident cut scene is not created.
    std::weak_ptr<UICutSceneBase> CutSceneUI;
    /// The template's load handle, released when the view is destroyed.
    TemplateHandle LoadHandle;
    /// The view's object.
    std::weak_ptr<plat::GameObject> GameObjectRef;
    bool IsResident = false;
    /// A creation of the view is under way.
    bool IsCreating = false;
  };

  // --- editor data ----------------------------------------------------------------------------
  /// The settings assets to load at start, in order.
  [[nodiscard]] std::vector<plat::AssetReferenceT<UICutSceneSettings>>& CutSceneSettingsList() noexcept {
    return cutSceneSettingsList_;
  }
  /// The name of the UI layer that takes the cut scenes.
  void SetCutSceneUILayerName(std::string name) { cutSceneUILayerName_ = std::move(name); }
  [[nodiscard]] const std::string& CutSceneUILayerName() const noexcept { return cutSceneUILayerName_; }
  /// The full-screen guard shown behind the cut scenes made by name.
  void SetClickGuardBack(const std::shared_ptr<UIBase>& guard) { clickGuardBack_ = guard; }
  [[nodiscard]] std::shared_ptr<UIBase> ClickGuardBack() const { return clickGuardBack_.lock(); }
  /// The UI layer service (filled by the container).
  void SetUILayer(const std::shared_ptr<UILayer>& layer) { uiLayer_ = layer; }
  /// The scope whose container injects every cut scene created from now on.
  void SetCutSceneInjectionLifeTimeScope(const std::shared_ptr<plat::di::LifetimeScope>& scope) {
    injectionScope_ = scope;
  }

  // --- start ----------------------------------------------------------------------------------
  /// Loads the settings assets one after another, keeping each object and releasing
  /// its handle at once. A failed load fails the task.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) override;
  /// Subscribes to lifetime ends, then creates the resident cut scenes and records
  /// the others, in settings order. A name listed twice fails with std::invalid_argument.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;

  // --- playing --------------------------------------------------------------------------------
  /// Creates the cut scene when needed, shows the guard, publishes
  /// KivFrameworkEvent::PlayCutSceneUI and awaits the view's PlayAsync.
  plat::Task<> PlayAsync(std::int64_t cutSceneNameHash, plat::CancellationToken cancelToken);
  /// Completes (tested once per frame, Update) once the cut scene's view exists and
  /// reports IsPlayEnd; at once for an unknown name.
  plat::Task<> WaitCloseAsync(std::int64_t cutSceneNameHash, plat::CancellationToken cancelToken);
  /// Ends the staying cut scene first when it is another one (clearing the mark);
  /// then ends this one (clearing the mark when it is the staying one) and hides the
  /// guard, or with `isStay` makes it the staying one, left on screen with the guard as
  /// it was shown before the call.
  plat::Task<> EndPlayAsync(std::int64_t cutSceneNameHash, bool isStay, plat::CancellationToken cancelToken);
  /// True when the view of some named cut scene exists and its object is active.
  [[nodiscard]] bool IsPlaying() const;
  /// The name hash of the staying cut scene, or NoneCutScene.
  [[nodiscard]] std::int64_t StayCutSceneNameHash() const noexcept { return stayCutSceneNameHash_; }

  /// The named cut scene as T, created first when needed; null for an unknown name or
  /// a view of another type.
  template <class T = UICutSceneBase>
  [[nodiscard]] plat::Task<std::shared_ptr<T>> GetAsync(std::int64_t cutSceneNameHash,
                                                        plat::CancellationToken cancelToken) {
    plat::Task<std::shared_ptr<UICutSceneBase>> get = GetViewAsync(cutSceneNameHash, std::move(cancelToken));
    std::shared_ptr<UICutSceneBase> view = co_await get;
    co_return std::dynamic_pointer_cast<T>(view);
  }

  // --- further instances ------------------------------------------------------------------------
  /// Creates an independent, inactive instance of the named cut scene on the layer
  /// (without the guard) under a fresh handle; the invalid handle for an unknown name,
  /// whose handle number is still used up.
  [[nodiscard]] plat::Task<Handle> CreateAsync(std::int64_t cutSceneNameHash, plat::CancellationToken cancelToken);
  /// The instance of `handle` as T; null when none has it or it is not a T.
  template <class T = UICutSceneBase>
  [[nodiscard]] std::shared_ptr<T> Get(Handle handle) const {
    for (const auto& info : loadedInfoList_) {
      if (info.handle == handle) return std::dynamic_pointer_cast<T>(info.CutSceneUI.lock());
    }
    return nullptr;
  }
  using ServiceMonoBehaviourBase::Delete;
  /// Detaches and destroys the instance of `handle` and releases its template;
  /// nothing when none has it.
  void Delete(Handle handle);

  // --- teardown -------------------------------------------------------------------------------
  /// At the end of the page lifetime, destroys the views of the non-resident cut
  /// scenes (their entries stay, so they are made again on use); other lifetimes and
  /// instances by handle are left alone.
  void OnLifeTimeEnd(const CommonParameter& ep) override;
  /// Disposes and destroys the named cut scene, releases its template and forgets the
  /// entry, when its view exists in a loaded scene; nothing otherwise.
  void DeleteCache(std::int64_t cutSceneNameHash);
  /// DeleteCache of every name, then the base disposal; instances by handle stay.
  void Dispose() override;

  /// The first entry over the loaded settings whose name hashes to `cutSceneNameHash`.
  [[nodiscard]] const UICutSceneSettingsData* GetCutSceneSettingsData(std::int64_t cutSceneNameHash) const;
  /// The loaded settings, in load order.
  [[nodiscard]] const std::vector<std::shared_ptr<UICutSceneSettings>>& LoadedSettingsList() const noexcept {
    return loadedSettingsList_;
  }
  /// The named entries.
  [[nodiscard]] const std::unordered_map<std::int64_t, LoadedInfo>& LoadedInfoMap() const noexcept {
    return loadedInfoMap_;
  }
  /// The instances made by handle, in creation order.
  [[nodiscard]] const std::vector<LoadedInfo>& LoadedInfoList() const noexcept { return loadedInfoList_; }

 private:
  struct Created {
    std::shared_ptr<UICutSceneBase> view;
    TemplateHandle loadHandle;
  };
  /// Loads, instantiates, injects and parents a view, inactive; a failure gives the
  /// template back.
  plat::Task<Created> InstantiateAsync(std::string address, plat::CancellationToken cancelToken);
  plat::Task<> CreateByAddressAsync(std::string address, std::string name, bool isSetOnly,
                                    plat::CancellationToken cancelToken);
  /// Makes the view of a non-resident entry that has none (or waits for the creation
  /// under way); nothing for a resident entry.
  plat::Task<> CreateOnDemandAsync(std::int64_t cutSceneNameHash, plat::CancellationToken cancelToken);
  plat::Task<std::shared_ptr<UICutSceneBase>> GetViewAsync(std::int64_t cutSceneNameHash,
                                                           plat::CancellationToken cancelToken);
  plat::Task<> EndOneAsync(std::int64_t cutSceneNameHash, plat::CancellationToken cancelToken);
  [[nodiscard]] std::shared_ptr<UICutSceneBase> ViewOf(std::int64_t cutSceneNameHash) const;
  void SetGuardActive(bool isActive) const;

  std::vector<plat::AssetReferenceT<UICutSceneSettings>> cutSceneSettingsList_;
  std::vector<std::shared_ptr<UICutSceneSettings>> loadedSettingsList_;
  std::string cutSceneUILayerName_;
  std::weak_ptr<UIBase> clickGuardBack_;
  std::unordered_map<std::int64_t, LoadedInfo> loadedInfoMap_;
  Handle handleSeed_;
  std::vector<LoadedInfo> loadedInfoList_;
  std::weak_ptr<UILayer> uiLayer_;
  std::weak_ptr<plat::di::LifetimeScope> injectionScope_;
  std::int64_t stayCutSceneNameHash_ = NoneCutScene;
};

}  // namespace kiv
