/*
 * Loads cut-scene settings, then creates, plays and ends views addressed by the hash of their
 * name. loadedInfoMap_ holds one entry per name: resident views are instantiated during
 * initialization, while the others keep just an address until GetViewAsync needs them, and give up
 * their view when a page ends. By name, the calls fit together as PlayAsync, WaitCloseAsync,
 * EndPlayAsync, with one shared click guard raised by the first and lowered by the last.
 * CreateAsync and Delete manage a separate list of views addressed by handle.
 */
#include "framework/ui/cutscene/UICutSceneProvider.h"

#include <stdexcept>

#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Scene.h"

namespace kiv {

plat::Task<> UICutSceneProvider::InitializeServiceAsync(plat::CancellationToken cancelToken) {
  for (const auto& reference : cutSceneSettingsList_) {
    plat::Task<AddressableController::AssetHandle<UICutSceneSettings>> load =
        AddressableController::LoadAssetAsync<UICutSceneSettings>(reference.AssetGUID(), cancelToken);
    auto handle = co_await load;
    std::shared_ptr<UICutSceneSettings> settings;
    try {
      settings = handle.Result();
    } catch (...) {
      // A failed load still holds its handle, so it is unloaded before the error goes on.
      AddressableController::UnLoadAsset(handle.Untyped());
      throw;
    }
    // The shared pointer in the list keeps the settings object in existence after its handle is
    // unloaded below.
    loadedSettingsList_.push_back(std::move(settings));
    AddressableController::UnLoadAsset(handle.Untyped());
  }
}

plat::Task<> UICutSceneProvider::OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) {
  plat::Task<> subscribe = ServiceLifetimeEventReceiveServiceMonoBehaviorBase::OnAllServiceInitializedAsync(cancelToken);
  co_await subscribe;
  // A snapshot: the settings list does not change, but the entries are copied so that
  // nothing refers into it across the waits.
  std::vector<UICutSceneSettingsData> entries;
  for (const auto& settings : loadedSettingsList_) {
    entries.insert(entries.end(), settings->cutSceneSettingsDataList.begin(), settings->cutSceneSettingsDataList.end());
  }
  for (const auto& entry : entries) {
    // Entries are created one after another, and an exception, such as the one for a duplicate
    // name, ends the loop before the later entries are registered. A non-resident entry is passed
    // as isSetOnly, which records its address without loading anything.
    plat::Task<> create = CreateByAddressAsync(entry.cutSceneAssetRef.AssetGUID(), entry.name, !entry.isResident,
                                               cancelToken);
    co_await create;
  }
}

// Loads the template, instantiates it, injects its dependencies and places it on the UI layer. The
// returned view is inactive, and the load handle goes with it because the caller must unload it
// once the view is gone.
plat::Task<UICutSceneProvider::Created> UICutSceneProvider::InstantiateAsync(std::string address,
                                                                              plat::CancellationToken cancelToken) {
  const std::weak_ptr<plat::Object> self = WeakSelf();
  plat::Task<TemplateHandle> load = AddressableController::LoadAssetAsync<plat::GameObject>(address, cancelToken);
  TemplateHandle loadHandle = co_await load;
  std::shared_ptr<UICutSceneBase> view;
  try {
    // The provider may have been destroyed during the load; this test comes before the first use
    // of its members, and the handler below then unloads the template.
    if (!plat::IsAlive(self)) throw plat::OperationCanceledException();
    view = Kiv::InstantiatePrefab<UICutSceneBase>(loadHandle.Result());
    if (auto scope = injectionScope_.lock(); scope && scope->container()) {
      scope->container()->InjectGameObject(view->gameObject());
    }
    if (auto layer = uiLayer_.lock()) {
      if (auto* rect = view->gameObject().GetComponent<plat::RectTransform>().get()) {
        layer->AddLayer(Kiv::H(cutSceneUILayerName_), *rect);
      }
    }
  } catch (...) {
    // The view is still null when the failure came before or during instantiation, in which case
    // there is just the handle to give back.
    if (view) plat::Object::Destroy(&view->gameObject());
    AddressableController::UnLoadAsset(loadHandle.Untyped());
    throw;
  }
  view->gameObject().SetActive(false);
  co_return Created{std::move(view), std::move(loadHandle)};
}

plat::Task<> UICutSceneProvider::CreateByAddressAsync(std::string address, std::string name, bool isSetOnly,
                                                      plat::CancellationToken cancelToken) {
  const std::int64_t key = Kiv::H(name);
  // Checked before loading so that a duplicate name costs no load, and again after the wait, when
  // another call may have registered the same name.
  if (loadedInfoMap_.contains(key)) {
    throw std::invalid_argument("a cut scene named \"" + name + "\" is registered already");
  }
  LoadedInfo info;
  info.Address = address;
  info.Name = name;
  if (isSetOnly) {
    loadedInfoMap_.emplace(key, std::move(info));
    co_return;
  }
  plat::Task<Created> instantiate = InstantiateAsync(std::move(address), std::move(cancelToken));
  Created created = co_await instantiate;
  if (loadedInfoMap_.contains(key)) {
    plat::Object::Destroy(&created.view->gameObject());
    AddressableController::UnLoadAsset(created.loadHandle.Untyped());
    throw std::invalid_argument("a cut scene named \"" + name + "\" is registered already");
  }
  // Resident entries are passed over by OnLifeTimeEnd and by CreateOnDemandAsync, so this view
  // outlives page changes.
  info.IsResident = true;
  info.CutSceneUI = created.view;
  info.GameObjectRef = std::static_pointer_cast<plat::GameObject>(created.view->gameObject().WeakSelf().lock());
  info.LoadHandle = created.loadHandle;
  created.view->ClickGuardBack = clickGuardBack_;
  loadedInfoMap_.emplace(key, std::move(info));
}

// Makes sure that a non-resident entry has a live view, with one creation at a time per name.
// Later callers wait on IsCreating and then look again, so if the first creation failed, one of
// them takes over and tries itself.
plat::Task<> UICutSceneProvider::CreateOnDemandAsync(std::int64_t cutSceneNameHash,
                                                     plat::CancellationToken cancelToken) {
  const std::weak_ptr<plat::Object> self = WeakSelf();
  while (true) {
    const auto it = loadedInfoMap_.find(cutSceneNameHash);
    if (it == loadedInfoMap_.end() || it->second.IsResident || plat::IsAlive(it->second.CutSceneUI)) co_return;
    if (!it->second.IsCreating) break;
    // Another caller is creating this view: wait for it, then look again.
    auto creating = plat::WaitUntil(
        [this, self, cutSceneNameHash] {
          if (!plat::IsAlive(self)) return true;
          const auto found = loadedInfoMap_.find(cutSceneNameHash);
          return found == loadedInfoMap_.end() || !found->second.IsCreating;
        },
        plat::PlayerLoopTiming::Update, cancelToken);
    co_await creating;
    if (!plat::IsAlive(self)) co_return;
  }
  // There is no suspension between leaving the loop and setting this flag, so two callers on the
  // main thread cannot both start a creation.
  loadedInfoMap_.at(cutSceneNameHash).IsCreating = true;
  std::exception_ptr failure;
  std::optional<Created> created;
  try {
    plat::Task<Created> instantiate = InstantiateAsync(loadedInfoMap_.at(cutSceneNameHash).Address, cancelToken);
    created.emplace(co_await instantiate);
  } catch (...) {
    // The error is kept rather than thrown at once because IsCreating has to be cleared first;
    // otherwise the callers waiting on it would not wake.
    failure = std::current_exception();
  }
  if (!plat::IsAlive(self)) {
    if (created) AddressableController::UnLoadAsset(created->loadHandle.Untyped());
    throw plat::OperationCanceledException();
  }
  // Looked up afresh, since the map may have changed during the wait and an older iterator may no
  // longer be valid.
  const auto it = loadedInfoMap_.find(cutSceneNameHash);
  if (it != loadedInfoMap_.end()) it->second.IsCreating = false;
  if (failure) std::rethrow_exception(failure);
  if (it == loadedInfoMap_.end()) {  // forgotten meanwhile
    plat::Object::Destroy(&created->view->gameObject());
    AddressableController::UnLoadAsset(created->loadHandle.Untyped());
    co_return;
  }
  it->second.CutSceneUI = created->view;
  it->second.GameObjectRef = std::static_pointer_cast<plat::GameObject>(created->view->gameObject().WeakSelf().lock());
  it->second.LoadHandle = created->loadHandle;
  created->view->ClickGuardBack = clickGuardBack_;
}

// Null means that the name is unknown or that no live view could be had. The latter includes a
// resident view destroyed elsewhere, as CreateOnDemandAsync does not rebuild residents.
plat::Task<std::shared_ptr<UICutSceneBase>> UICutSceneProvider::GetViewAsync(std::int64_t cutSceneNameHash,
                                                                             plat::CancellationToken cancelToken) {
  if (!loadedInfoMap_.contains(cutSceneNameHash)) co_return nullptr;
  if (!ViewOf(cutSceneNameHash)) {
    plat::Task<> create = CreateOnDemandAsync(cutSceneNameHash, std::move(cancelToken));
    co_await create;
  }
  co_return ViewOf(cutSceneNameHash);
}

plat::Task<> UICutSceneProvider::PlayAsync(std::int64_t cutSceneNameHash, plat::CancellationToken cancelToken) {
  plat::Task<std::shared_ptr<UICutSceneBase>> get = GetViewAsync(cutSceneNameHash, cancelToken);
  std::shared_ptr<UICutSceneBase> view = co_await get;
  if (!view) co_return;
  // Raised only once a view exists, so an unknown name leaves the guard as it was. The guard stays
  // up when this task completes; EndPlayAsync lowers it.
  SetGuardActive(true);
  KivEvent::Publish(KivFrameworkEvent::PlayCutSceneUI, KivFrameworkEvent::EventAtt);
  plat::Task<> play = view->PlayAsync(std::move(cancelToken));
  co_await play;
}

// Polls IsPlayEnd once per frame. That flag keeps its value from an earlier play until the view's
// next PlayAsync, so a check that runs before a replay has started ends the wait on the old value.
plat::Task<> UICutSceneProvider::WaitCloseAsync(std::int64_t cutSceneNameHash, plat::CancellationToken cancelToken) {
  if (!loadedInfoMap_.contains(cutSceneNameHash)) co_return;
  const std::weak_ptr<plat::Object> self = WeakSelf();
  auto wait = plat::WaitUntil(
      [this, self, cutSceneNameHash] {
        if (!plat::IsAlive(self)) return true;
        const auto it = loadedInfoMap_.find(cutSceneNameHash);
        if (it == loadedInfoMap_.end()) return true;  // forgotten: nothing left to wait for
        const auto view = it->second.CutSceneUI.lock();
        // An entry without a view does not count as closed, so the wait goes on while an on-demand
        // view is still being created.
        return view && view->IsPlayEnd();
      },
      plat::PlayerLoopTiming::Update, std::move(cancelToken));
  co_await wait;
}

// Ends a cut scene, or with isStay leaves it on screen until a later call. Say A stays and B is
// ended with isStay: A is ended, B becomes the staying one and is not ended itself. Had isStay
// been false, A and then B would be ended and the guard lowered.
plat::Task<> UICutSceneProvider::EndPlayAsync(std::int64_t cutSceneNameHash, bool isStay,
                                              plat::CancellationToken cancelToken) {
  const std::int64_t staying = stayCutSceneNameHash_;
  const auto guard = clickGuardBack_.lock();
  // Read before the staying cut scene is ended, because that end can hide the guard and the
  // earlier state would be lost.
  const bool wasGuardShown = guard && guard->IsAlive() && guard->gameObject().activeSelf();
  if (staying != NoneCutScene && staying != cutSceneNameHash) {
    plat::Task<> endStaying = EndOneAsync(staying, cancelToken);
    co_await endStaying;
    stayCutSceneNameHash_ = NoneCutScene;
  }
  if (isStay) {
    // The end of the one staying before hides the shared guard; the new staying cut
    // scene keeps it.
    if (wasGuardShown) SetGuardActive(true);
    stayCutSceneNameHash_ = cutSceneNameHash;
    co_return;
  }
  // The staying cut scene ended by its own name stays no longer: a later end of another
  // cut scene must not end it again (nor a new play of it).
  if (stayCutSceneNameHash_ == cutSceneNameHash) stayCutSceneNameHash_ = NoneCutScene;
  plat::Task<> end = EndOneAsync(cutSceneNameHash, std::move(cancelToken));
  co_await end;
  SetGuardActive(false);
}

// Does nothing for a name without a live view. The local pointer keeps the view object in memory
// until its end has completed.
plat::Task<> UICutSceneProvider::EndOneAsync(std::int64_t cutSceneNameHash, plat::CancellationToken cancelToken) {
  auto view = ViewOf(cutSceneNameHash);
  if (!view) co_return;
  plat::Task<> end = view->EndPlayAsync(std::move(cancelToken));
  co_await end;
}

// Judged by the active object, not by IsPlayEnd, so a cut scene that has finished but stays on
// screen still counts. Views made by CreateAsync are not in this map and are not considered.
bool UICutSceneProvider::IsPlaying() const {
  for (const auto& [key, info] : loadedInfoMap_) {
    const auto view = info.CutSceneUI.lock();
    if (view && view->IsAlive() && view->gameObject().activeSelf()) return true;
  }
  return false;
}

// Makes a new instance at each call, even for a name that already has a view. It is not entered in
// loadedInfoMap_, so the calls that take a name do not reach it, and its ClickGuardBack stays
// empty.
plat::Task<Handle> UICutSceneProvider::CreateAsync(std::int64_t cutSceneNameHash,
                                                   plat::CancellationToken cancelToken) {
  // The number is taken before the lookup, so an unknown name uses one up and gets the default
  // handle back.
  const Handle handle = ++handleSeed_;
  const UICutSceneSettingsData* entry = GetCutSceneSettingsData(cutSceneNameHash);
  if (!entry) co_return Handle{};
  // Copied so that the pointer into the settings is not needed after the wait.
  std::string address = entry->cutSceneAssetRef.AssetGUID();
  plat::Task<Created> instantiate = InstantiateAsync(address, std::move(cancelToken));
  Created created = co_await instantiate;
  LoadedInfo info;
  info.handle = handle;
  info.Address = std::move(address);
  info.CutSceneUI = created.view;
  info.IsResident = true;
  info.GameObjectRef = std::static_pointer_cast<plat::GameObject>(created.view->gameObject().WeakSelf().lock());
  info.LoadHandle = created.loadHandle;
  loadedInfoList_.push_back(std::move(info));
  co_return handle;
}

// An unknown handle is ignored, and so is a second Delete of the same one, since the entry is
// erased at the end.
void UICutSceneProvider::Delete(Handle handle) {
  const auto it = std::find_if(loadedInfoList_.begin(), loadedInfoList_.end(),
                               [handle](const LoadedInfo& info) { return info.handle == handle; });
  if (it == loadedInfoList_.end()) return;
  if (auto view = it->CutSceneUI.lock(); view && view->IsAlive()) {
    // Taken off the layer while the view is still alive, before its object is destroyed.
    if (auto layer = uiLayer_.lock()) layer->RemoveLayer(*view);
  }
  if (auto object = it->GameObjectRef.lock(); object && object->IsAlive()) plat::Object::Destroy(object.get());
  AddressableController::UnLoadAsset(it->LoadHandle.Untyped());
  loadedInfoList_.erase(it);
}

// At the end of a page the non-resident views are destroyed, but their entries stay with the
// address, so the next GetViewAsync creates the view anew.
void UICutSceneProvider::OnLifeTimeEnd(const CommonParameter& ep) {
  if (ep.Id != LifeTime::Page) return;
  for (auto& [key, info] : loadedInfoMap_) {
    if (info.IsResident) continue;
    auto view = info.CutSceneUI.lock();
    if (!view) continue;
    view->Dispose();
    if (view->IsAlive()) view->gameObject().transform().SetParent(nullptr, false);
    if (auto object = info.GameObjectRef.lock(); object && object->IsAlive()) plat::Object::Destroy(object.get());
    info.CutSceneUI.reset();
    info.GameObjectRef.reset();
    AddressableController::UnLoadAsset(info.LoadHandle.Untyped());
    // Cleared so that the entry does not hold on to a handle that has already been unloaded.
    info.LoadHandle = {};
  }
}

// Unlike OnLifeTimeEnd, this forgets the name as well: GetViewAsync returns null for it until
// CreateByAddressAsync registers it again. An entry without a live view, or whose scene is not
// loaded, is left unchanged.
void UICutSceneProvider::DeleteCache(std::int64_t cutSceneNameHash) {
  const auto it = loadedInfoMap_.find(cutSceneNameHash);
  if (it == loadedInfoMap_.end()) return;
  auto view = it->second.CutSceneUI.lock();
  auto object = it->second.GameObjectRef.lock();
  if (!view || !view->IsAlive() || !object || !object->IsAlive()) return;
  if (plat::Scene* scene = object->scene(); !scene || !scene->isLoaded()) return;
  view->Dispose();
  plat::Object::Destroy(object.get());
  AddressableController::UnLoadAsset(it->second.LoadHandle.Untyped());
  loadedInfoMap_.erase(it);
}

void UICutSceneProvider::Dispose() {
  std::vector<std::int64_t> keys;
  keys.reserve(loadedInfoMap_.size());
  // The keys are copied first because DeleteCache erases from the map, which would invalidate the
  // iterator of a loop running over it.
  for (const auto& [key, info] : loadedInfoMap_) keys.push_back(key);
  for (const std::int64_t key : keys) DeleteCache(key);
  ServiceLifetimeEventReceiveServiceMonoBehaviorBase::Dispose();
}

// Searches the settings in load order and returns the first entry whose name hashes to the key, or
// null. The pointer refers into the loaded settings, so it holds only while those lists stay
// unchanged.
const UICutSceneSettingsData* UICutSceneProvider::GetCutSceneSettingsData(std::int64_t cutSceneNameHash) const {
  for (const auto& settings : loadedSettingsList_) {
    for (const auto& entry : settings->cutSceneSettingsDataList) {
      if (Kiv::H(entry.name) == cutSceneNameHash) return &entry;
    }
  }
  return nullptr;
}

// Null covers three cases alike: an unknown name, a view not created yet and a view already
// destroyed. Callers that must tell them apart look in the map themselves.
std::shared_ptr<UICutSceneBase> UICutSceneProvider::ViewOf(std::int64_t cutSceneNameHash) const {
  const auto it = loadedInfoMap_.find(cutSceneNameHash);
  if (it == loadedInfoMap_.end()) return nullptr;
  auto view = it->second.CutSceneUI.lock();
  return view && view->IsAlive() ? view : nullptr;
}

void UICutSceneProvider::SetGuardActive(bool isActive) const {
  if (auto guard = clickGuardBack_.lock(); guard && guard->IsAlive()) guard->gameObject().SetActive(isActive);
}

}  // namespace kiv
