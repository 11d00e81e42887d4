#pragma once
// SceneObjectProvider<T>: a framework service, a component of a scene object, that
// creates scene objects from the named templates of its settings assets, keeps them
// under handles (1, 2, 3, ... never reused), finds them again by handle or by the hash
// of their data name, removes them, and destroys them when their lifetime ends. T is
// the component every created object carries (derived from SceneObjectData). Created
// objects are injected from the scope that SetInjectionLifeTimeScope gave; without
// one they are created without injection. Main thread.
//
// The provider keeps the load handles of its settings assets and templates for as long
// as it holds them, and gives them back when it is disposed or destroyed.
//
//   auto [seagull, handle] = co_await provider->GetSceneObjectAsync(Kiv::H("Seagull"),
//                                                                    nullptr, lifeTime, token);
//   provider->Remove(Kiv::H("Seagull"));

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/event/CommonParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/lifetime/KivMonoWeakReference.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/service/ServiceLifetimeEventReceiveServiceMonoBehaviorBase.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/sceneobject/SceneObjectData.h"
#include "framework/ui/sceneobject/SceneObjectDataSettings.h"
#include "platform/assets/AssetReference.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace kiv {

template <class T>
class SceneObjectProvider : public ServiceLifetimeEventReceiveServiceMonoBehaviorBase {
  static_assert(std::is_base_of_v<SceneObjectData, T>, "created objects derive SceneObjectData");

 public:
  /// One created object.
  struct CreatedSceneObjectData {
    std::shared_ptr<T> Component;
    std::weak_ptr<plat::GameObject> SceneObject;
    /// Tells whether the component's object still exists.
    KivMonoWeakReference<T> ComponentWeakRef;
    std::int64_t NameHash = 0;
    Handle handle;
    std::shared_ptr<ILifeTimeHandle> LifeTime;
  };
  /// A lookup's answer: the component (null when none) and its handle.
  using Result = std::pair<std::shared_ptr<T>, Handle>;

  /// The settings assets to load, searched in this order (editor value).
  std::vector<plat::AssetReference> sceneObjectSettingsList;

  /// Loads the settings assets, once. A failed or cancelled load fails the start; the
  /// assets loaded before it stay, and a later start goes on from the one that failed.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) override {
    if (isInitialized_ || isLoading_) co_return;
    isLoading_ = true;
    try {
      for (std::size_t i = sceneObjectSettings_.size(); i < sceneObjectSettingsList.size(); ++i) {
        plat::Task<AddressableController::AssetHandle<SceneObjectDataSettings>> load =
            AddressableController::LoadAssetAsync<SceneObjectDataSettings>(sceneObjectSettingsList[i].AssetGUID(),
                                                                           cancelToken);
        auto handle = co_await load;
        std::shared_ptr<SceneObjectDataSettings> settings;
        try {
          settings = handle.Result();
        } catch (...) {
          AddressableController::UnLoadAsset(handle.Untyped());
          throw;
        }
        heldHandles_.push_back(handle.Untyped());
        sceneObjectSettings_.push_back(std::move(settings));
      }
    } catch (...) {
      isLoading_ = false;
      throw;
    }
    isLoading_ = false;
    isInitialized_ = true;
  }

  /// The scope whose container injects created objects.
  void SetInjectionLifeTimeScope(std::weak_ptr<plat::di::LifetimeScope> lifetimeScope) {
    injectionLifetimeScope_ = std::move(lifetimeScope);
  }

  /// Creates one object of the data name `dataName` under `parent` (the provider's own
  /// object when null) tied to `lifeTime`, and returns its handle; Handle::Invalid when
  /// no settings entry has the name. A failed template load fails the task and uses up
  /// no handle.
  plat::Task<Handle> CreateSceneObjectAsync(std::int64_t dataName, plat::Transform* parent,
                                            std::shared_ptr<ILifeTimeHandle> lifeTime,
                                            plat::CancellationToken cancellationToken) {
    SceneObjectSettingsData* entry = FindEntry(dataName);
    if (entry == nullptr) co_return Handle{};
    if (!entry->Template || !entry->Template->IsAlive()) {
      // Keep the settings object alive while the template loads.
      std::shared_ptr<SceneObjectDataSettings> owner = OwnerOf(entry);
      const std::string address = entry->templateRef.AssetGUID();
      plat::Task<AddressableController::AssetHandle<plat::GameObject>> load =
          AddressableController::LoadAssetAsync<plat::GameObject>(address, cancellationToken);
      auto handle = co_await load;
      std::shared_ptr<plat::GameObject> loaded;
      try {
        loaded = handle.Result();
      } catch (...) {
        AddressableController::UnLoadAsset(handle.Untyped());
        throw;
      }
      heldHandles_.push_back(handle.Untyped());
      entry->Template = std::move(loaded);
    }
    const Handle handle = ++handleSeed_;
    plat::Transform* under = parent != nullptr ? parent : &this->gameObject().transform();
    std::shared_ptr<T> component;
    try {
      component = Kiv::InstantiatePrefab<T>(entry->Template, under);
    } catch (...) {
      DestroyCopyOf(entry->Template, under);
      throw;
    }
    auto object = std::static_pointer_cast<plat::GameObject>(component->gameObject().WeakSelf().lock());
    if (auto scope = injectionLifetimeScope_.lock(); scope && scope->container()) {
      scope->container()->InjectGameObject(*object);
    }
    object->SetActive(true);
    CreatedSceneObjectData data;
    data.Component = component;
    data.SceneObject = object;
    data.ComponentWeakRef = KivMonoWeakReference<T>(component);
    data.NameHash = dataName;
    data.handle = handle;
    data.LifeTime = std::move(lifeTime);
    createdSceneObjectDataMap_.insert_or_assign(handle, std::move(data));
    co_return handle;
  }

  /// The component and handle of `handle`; no component and handle 0 when unregistered.
  [[nodiscard]] Result GetSceneObject(Handle handle) const {
    const auto it = createdSceneObjectDataMap_.find(handle);
    if (it == createdSceneObjectDataMap_.end()) return {nullptr, Handle{0}};
    return {it->second.Component, it->second.handle};
  }
  /// The first object, in handle order, created for `nameHash`; no component and
  /// Handle::Invalid when none.
  [[nodiscard]] Result GetSceneObject(std::int64_t nameHash) const {
    for (const auto& [handle, data] : createdSceneObjectDataMap_) {
      if (data.NameHash == nameHash) return {data.Component, handle};
    }
    return {nullptr, Handle{}};
  }
  /// Every object created for `nameHash`, in handle order.
  [[nodiscard]] std::vector<Result> GetSceneObjectAll(std::int64_t nameHash) const {
    std::vector<Result> result;
    for (const auto& [handle, data] : createdSceneObjectDataMap_) {
      if (data.NameHash == nameHash) result.emplace_back(data.Component, handle);
    }
    return result;
  }
  /// The existing object of `dataName` whose scene object still exists, or a new one;
  /// no component and handle 0 when no settings entry has the name.
  plat::Task<Result> GetSceneObjectAsync(std::int64_t dataName, plat::Transform* parent,
                                         std::shared_ptr<ILifeTimeHandle> lifeTime,
                                         plat::CancellationToken cancellationToken) {
    Result existing = GetSceneObject(dataName);
    if (existing.first && existing.first->IsAlive()) co_return existing;
    plat::Task<Handle> create = CreateSceneObjectAsync(dataName, parent, std::move(lifeTime), std::move(cancellationToken));
    const Handle handle = co_await create;
    co_return GetSceneObject(handle);
  }

  /// Destroys the object of `handle` and forgets it; nothing when unregistered.
  void Remove(Handle handle) {
    const auto it = createdSceneObjectDataMap_.find(handle);
    if (it == createdSceneObjectDataMap_.end()) return;
    if (auto object = it->second.SceneObject.lock(); object && object->IsAlive()) plat::Object::Destroy(object.get());
    createdSceneObjectDataMap_.erase(it);
  }
  /// Removes every object created for `nameHash`.
  void Remove(std::int64_t nameHash) {
    std::vector<Handle> handles;
    for (const auto& [handle, data] : createdSceneObjectDataMap_) {
      if (data.NameHash == nameHash) handles.push_back(handle);
    }
    for (const Handle handle : handles) Remove(handle);
  }

  /// Disposes, destroys and forgets, in handle order, every object of the ended
  /// lifetime whose scene object still exists; entries already gone stay registered.
  void OnLifeTimeEnd(const CommonParameter& ep) override {
    removeCreatedDataList_.clear();
    for (const auto& [handle, data] : createdSceneObjectDataMap_) {
      if (!data.ComponentWeakRef.IsAlive()) continue;
      if (data.LifeTime && data.LifeTime->IsMatchLifeTime(ep)) removeCreatedDataList_.push_back(handle);
    }
    for (const Handle handle : removeCreatedDataList_) {
      auto& data = createdSceneObjectDataMap_.at(handle);
      if (data.Component) data.Component->Dispose();
      if (auto object = data.SceneObject.lock(); object && object->IsAlive()) plat::Object::Destroy(object.get());
      data.Component.reset();
      data.SceneObject.reset();
      Remove(handle);
    }
  }

  /// Gives back every held settings and template handle, then marks the service disposed.
  void Dispose() override {
    ReleaseHandles();
    ServiceLifetimeEventReceiveServiceMonoBehaviorBase::Dispose();
  }

  /// The loaded settings assets, in load order.
  [[nodiscard]] const std::vector<std::shared_ptr<SceneObjectDataSettings>>& SceneObjectSettings() const noexcept {
    return sceneObjectSettings_;
  }
  /// The created objects by handle.
  [[nodiscard]] const std::map<Handle, CreatedSceneObjectData>& CreatedSceneObjectDataMap() const noexcept {
    return createdSceneObjectDataMap_;
  }

 protected:
  void OnDestroy() override { ReleaseHandles(); }

 private:
  SceneObjectSettingsData* FindEntry(std::int64_t dataName) {
    for (const auto& settings : sceneObjectSettings_) {
      for (auto& entry : settings->sceneObjectDataList) {
        if (Kiv::H(entry.name) == dataName) return &entry;
      }
    }
    return nullptr;
  }
  std::shared_ptr<SceneObjectDataSettings> OwnerOf(const SceneObjectSettingsData* entry) const {
    for (const auto& settings : sceneObjectSettings_) {
      for (const auto& candidate : settings->sceneObjectDataList) {
        if (&candidate == entry) return settings;
      }
    }
    return nullptr;
  }
  /// Destroys a copy of `prefab` that a failed instantiation left under `parent`.
  static void DestroyCopyOf(const std::shared_ptr<plat::GameObject>& prefab, plat::Transform* parent) {
    if (!prefab || parent == nullptr) return;
    // The copy is the newest child of that name.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
      plat::GameObject& child = parent->GetChild(i).gameObject();
      if (child.name() == prefab->name() && child.IsAlive()) {
        plat::Object::Destroy(&child);
        return;
      }
    }
  }
  void ReleaseHandles() {
    for (const auto& handle : heldHandles_) AddressableController::UnLoadAsset(handle);
    heldHandles_.clear();
  }

  std::vector<std::shared_ptr<SceneObjectDataSettings>> sceneObjectSettings_;
  std::map<Handle, CreatedSceneObjectData> createdSceneObjectDataMap_;
  std::vector<Handle> removeCreatedDataList_;
  std::vector<AddressableController::UntypedHandle> heldHandles_;
  bool isInitialized_ = false;
  bool isLoading_ = false;
  Handle handleSeed_{0};
  std::weak_ptr<plat::di::LifetimeScope> injectionLifetimeScope_;
};

}  // namespace kiv
