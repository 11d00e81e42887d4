/*
 * Creates page-common areas from their settings and keeps them in two stores: a map by name hash
 * for shared areas and a list by handle for separate copies. Both creation paths go through
 * InstantiateAsync, which loads, instantiates and injects, and then PlaceClosedAsync, which leaves
 * the area on its layer, closed and inactive. creations_ marks the named creations under way, so
 * GetAsync can wait for one instead of starting another. InitializeServiceAsync has to load the
 * settings before entries can be found, and a live UI layer has to be set before areas are
 * created.
 */
#include "framework/ui/pagecommon/UIPageCommonProvider.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"

namespace kiv {

namespace {
constexpr const char* kProviderName = "UIPageCommonProvider";
}  // namespace

plat::Task<> UIPageCommonProvider::InitializeServiceAsync(plat::CancellationToken cancelToken) {
  // Loaded one after another, so the loaded list keeps this order. The lookup takes the first
  // match, so of two entries with the same name the one in the earlier asset wins.
  for (const auto& reference : pageCommonSettingsList_) {
    plat::Task<AddressableController::AssetHandle<UIPageCommonSettings>> load =
        AddressableController::LoadAssetAsync<UIPageCommonSettings>(reference.AssetGUID(), cancelToken);
    auto handle = co_await load;
    loadedPageCommonSettingsList_.push_back(handle.Result());
    AddressableController::UnLoadAsset(handle.Untyped());
  }
}

plat::Task<> UIPageCommonProvider::OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) {
  // Checked up front, so a missing layer is reported even when no entry is resident.
  CheckLayer();
  // A snapshot: creating an area never changes the settings, but stay safe against it.
  const auto settingsList = loadedPageCommonSettingsList_;
  for (const auto& settings : settingsList) {
    for (const auto& entry : settings->pageCommonSettingsDataList) {
      // An area that is not resident is created when GetAsync first asks for it.
      if (!entry.isResident) continue;
      plat::Task<> create = CreateAsync(entry.pageCommonAssetRef.AssetGUID(), Kiv::H(entry.name), cancelToken);
      // Awaited one by one. A failure ends the whole pass, and so does a second resident entry
      // with the same name, because CreateAsync throws for a hash that is already registered.
      co_await create;
    }
  }
}

void UIPageCommonProvider::OnLifeTimeEnd(const CommonParameter& ep) {
  ServiceLifetimeEventReceiveServiceMonoBehaviorBase::OnLifeTimeEnd(ep);
}

plat::Task<std::shared_ptr<UIPageCommonBase>> UIPageCommonProvider::GetAsync(std::int64_t pageCommonNameHash,
                                                                             plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  // With two callers for one new hash, the first enters CreateAsync and leaves a mark in
  // creations_; the second finds the mark, waits, and on its next turn sees the map entry and
  // leaves the loop.
  while (!loadedInfoMap_.contains(pageCommonNameHash)) {
    if (const auto it = creations_.find(pageCommonNameHash); it != creations_.end()) {
      // Shared; when it ends without an area the loop starts one of its own.
      const std::shared_ptr<Creation> creation = it->second;
      // The lambda holds the Creation itself, because its entry in creations_ is erased when the
      // creation ends. The token is this caller's own: cancelling it ends the wait, not the
      // creation.
      auto wait = plat::WaitUntil([creation] { return creation->done; }, plat::PlayerLoopTiming::Update, cancelToken);
      co_await wait;
      continue;
    }
    const UIPageCommonSettingsData* entry = GetPageCommonSettingsData(pageCommonNameHash);
    plat::Task<> create = CreateAsync(entry->pageCommonAssetRef.AssetGUID(), pageCommonNameHash, cancelToken);
    co_await create;
    break;
  }
  const auto it = loadedInfoMap_.find(pageCommonNameHash);
  // The area may have been deleted while its creation was finishing, so the entry is looked up
  // afresh.
  if (it == loadedInfoMap_.end()) co_return nullptr;
  auto area = it->second.PageCommonUI.lock();
  co_return area && area->IsAlive() ? area : nullptr;
}

// Unlike GetAsync, this creates nothing and reports an unknown hash as "F0028". The result is null
// when the entry is there but its UI is gone.
std::shared_ptr<UIPageCommonBase> UIPageCommonProvider::Get(std::int64_t pageCommonNameHash) const {
  const auto it = loadedInfoMap_.find(pageCommonNameHash);
  if (it == loadedInfoMap_.end()) {
    KivEvent::OnError("F0028", kProviderName, "", "invalid key", true, plat::CurrentStackTrace());
  }
  return it->second.PageCommonUI.lock();
}

plat::Task<> UIPageCommonProvider::CreateAsync(std::string address, std::int64_t pageCommonNameHash,
                                               plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  CheckLayer();
  if (loadedInfoMap_.contains(pageCommonNameHash) || creations_.contains(pageCommonNameHash)) {
    throw std::invalid_argument("a page-common area is registered or being created already under " +
                                std::to_string(pageCommonNameHash));
  }
  auto creation = std::make_shared<Creation>();
  // Marked before the first await, so a call that runs while the template loads sees this
  // creation.
  creations_.emplace(pageCommonNameHash, creation);
  struct Finish {
    UIPageCommonProvider* provider;
    std::int64_t key;
    std::shared_ptr<Creation> creation;
    // Runs on normal and failing exits alike, so waiters are released even when no area was made.
    // The provider is still valid here: keepAlive is declared earlier and therefore destroyed
    // later.
    ~Finish() {
      creation->done = true;
      if (const auto it = provider->creations_.find(key); it != provider->creations_.end() && it->second == creation) {
        provider->creations_.erase(it);
      }
    }
  } finish{this, pageCommonNameHash, creation};
  plat::Task<LoadedInfo> instantiate = InstantiateAsync(std::move(address), cancelToken);
  LoadedInfo info = co_await instantiate;
  const auto area = info.PageCommonUI.lock();
  try {
    plat::Task<> initialize = area->InitializePageCommonAsync(cancelToken);
    co_await initialize;
    if (loadedInfoMap_.contains(pageCommonNameHash)) {
      throw std::invalid_argument("a page-common area is registered already under " +
                                  std::to_string(pageCommonNameHash));
    }
  } catch (...) {
    // The area is not in the map yet, so Delete could not find it; its object and template have to
    // be given up here.
    Discard(info);
    throw;
  }
  // Registered before it is placed: if the close below fails or is cancelled, the area stays in
  // the map, where Delete can reach it.
  loadedInfoMap_.emplace(pageCommonNameHash, info);
  plat::Task<> place = PlaceClosedAsync(area, std::move(cancelToken));
  co_await place;
}

// Makes a separate copy on each call, so one entry may have several at once. This path neither
// checks creations_ nor calls InitializePageCommonAsync.
plat::Task<Handle> UIPageCommonProvider::CreateAsync(std::int64_t pageCommonNameHash,
                                                     plat::CancellationToken cancelToken) {
  // A failed call uses its number up: if this one takes 5 and its load fails, the next takes 6.
  const Handle handle = ++handleSeed_;
  const UIPageCommonSettingsData* entry = GetPageCommonSettingsData(pageCommonNameHash);
  CheckLayer();
  plat::Task<LoadedInfo> instantiate = InstantiateAsync(entry->pageCommonAssetRef.AssetGUID(), cancelToken);
  LoadedInfo info = co_await instantiate;
  info.handle = handle;
  const auto area = info.PageCommonUI.lock();
  loadedInfoList_.push_back(info);
  plat::Task<> place = PlaceClosedAsync(area, std::move(cancelToken));
  co_await place;
  co_return handle;
}

const UIPageCommonSettingsData* UIPageCommonProvider::GetPageCommonSettingsData(std::int64_t pageCommonNameHash) const {
  for (const auto& settings : loadedPageCommonSettingsList_) {
    for (const auto& entry : settings->pageCommonSettingsDataList) {
      // The result points into the loaded settings and is not a copy, so it is valid only while
      // that list stays unchanged.
      if (Kiv::H(entry.name) == pageCommonNameHash) return &entry;
    }
  }
  KivEvent::OnError("F0030", kProviderName, "", "invalid page common ui key", true, plat::CurrentStackTrace());
}

void UIPageCommonProvider::Delete(std::int64_t pageCommonNameHash) {
  const auto it = loadedInfoMap_.find(pageCommonNameHash);
  // An unknown hash is ignored here, not reported as in Get.
  if (it == loadedInfoMap_.end()) return;
  const auto area = it->second.PageCommonUI.lock();
  const auto object = it->second.SceneObjectRef.lock();
  if (!area || !area->IsAlive() || !object || !object->IsAlive()) return;
  if (plat::Scene* scene = object->scene(); !scene || !scene->isLoaded()) return;
  Release(it->second);
  loadedInfoMap_.erase(it);
}

void UIPageCommonProvider::Delete(Handle handle) {
  const auto it = std::find_if(loadedInfoList_.begin(), loadedInfoList_.end(),
                               [handle](const LoadedInfo& info) { return info.handle == handle; });
  if (it == loadedInfoList_.end()) return;
  // Release checks for itself what is still alive, so the template is given back even when the
  // object has already gone.
  Release(*it);
  loadedInfoList_.erase(it);
}

void UIPageCommonProvider::Dispose() {
  std::vector<std::int64_t> keys;
  keys.reserve(loadedInfoMap_.size());
  // The keys are copied first because Delete erases from the map being walked.
  for (const auto& [key, info] : loadedInfoMap_) keys.push_back(key);
  for (const std::int64_t key : keys) Delete(key);
  ServiceLifetimeEventReceiveServiceMonoBehaviorBase::Dispose();
}

plat::Task<UIPageCommonProvider::LoadedInfo> UIPageCommonProvider::InstantiateAsync(
    std::string address, plat::CancellationToken cancelToken) {
  plat::Task<TemplateHandle> load = AddressableController::LoadAssetAsync<plat::GameObject>(address, cancelToken);
  TemplateHandle loadHandle = co_await load;
  std::shared_ptr<UIPageCommonBase> area;
  try {
    area = Kiv::InstantiatePrefab<UIPageCommonBase>(loadHandle.Result());
  } catch (...) {
    // No instance exists yet, so the template is all there is to give back.
    AddressableController::UnLoadAsset(loadHandle.Untyped());
    throw;
  }
  LoadedInfo info;
  info.Address = std::move(address);
  info.PageCommonUI = area;
  info.LoadHandle = loadHandle;
  info.SceneObjectRef = std::static_pointer_cast<plat::GameObject>(area->gameObject().WeakSelf().lock());
  try {
    // Injection is optional: without a live scope that has a container, the area is used as
    // instantiated.
    if (auto scope = injectionScope_.lock(); scope && scope->container()) {
      scope->container()->InjectGameObject(area->gameObject());
    }
  } catch (...) {
    // By now the object exists too, so it has to be destroyed along with giving back the template.
    Discard(info);
    throw;
  }
  co_return info;
}

plat::Task<> UIPageCommonProvider::PlaceClosedAsync(std::shared_ptr<UIPageCommonBase> area,
                                                    plat::CancellationToken cancelToken) {
  // Locked again, since the layer may have gone during the awaits after CheckLayer; the area is
  // then closed without being put on one.
  if (auto layer = uiLayer_.lock()) layer->AddLayer(Kiv::H(pageCommonUILayerName_), *area);
  // The qualified call goes straight to the UI base, so an area's own override of CloseAsync does
  // not run for an area that was not yet opened.
  plat::Task<> close = area->UIBase::CloseAsync(true, false, std::move(cancelToken));
  co_await close;
  if (area->IsAlive()) area->gameObject().SetActive(false);
}

// For an area that has reached neither a store nor a layer, so unlike Release it calls neither
// Dispose nor RemoveLayer.
void UIPageCommonProvider::Discard(const LoadedInfo& info) {
  if (auto object = info.SceneObjectRef.lock(); object && object->IsAlive()) plat::Object::Destroy(object.get());
  AddressableController::UnLoadAsset(info.LoadHandle.Untyped());
}

void UIPageCommonProvider::Release(const LoadedInfo& info) {
  if (auto area = info.PageCommonUI.lock(); area && area->IsAlive()) {
    // Both steps need the live area, so they come before its object is destroyed. The template
    // goes last, as the instance was made from it.
    area->Dispose();
    if (auto layer = uiLayer_.lock()) layer->RemoveLayer(*area);
  }
  if (auto object = info.SceneObjectRef.lock(); object && object->IsAlive()) plat::Object::Destroy(object.get());
  AddressableController::UnLoadAsset(info.LoadHandle.Untyped());
}

// The creation paths call this before loading, so without a live layer no template is loaded and
// no mark is left in creations_.
void UIPageCommonProvider::CheckLayer() const {
  if (!plat::IsAlive(uiLayer_)) {
    KivEvent::OnError("F0012", kProviderName, "", "_uiLayer instance not found.", true, plat::CurrentStackTrace());
  }
}

}  // namespace kiv
