/*
 * Dialogs are tracked by shared LoadedInfo records, held under a name hash in loadedInfoMap_ or
 * with a handle in loadedInfoList_. The creation paths meet in InstantiateAsync and PlaceOnLayer,
 * and an instance that a record holds is given up through Release. A page can end or an entry can
 * go while a coroutine is suspended, so the name-keyed paths check releaseCount, the map or a
 * creation's stale flag again after waiting. InitializeServiceAsync has to fill the settings list
 * before OnAllServiceInitializedAsync or a creation by handle reads it.
 */
#include "framework/ui/dialog/UIDialogProvider.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/core/lifetime/LifeTime.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace kiv {

namespace {

/// A dialog as the log names it: its name, or its template's address.
std::string DialogLogName(const UIDialogProvider::LoadedInfo& info) {
  return info.Name.empty() ? info.Address : info.Name;
}

/// A result as the log names it: the name of a result the dialogs use, else its hash.
std::string DialogResultName(std::int64_t result) {
  // A hash cannot be turned back into its name, so known names are hashed and compared. A result
  // missing from this list still logs, but as a decimal number.
  for (const char* name : {"Decision", "Cancel", "Selecting", "Option1", "Option2", "Option3", "Close", "Ok", "Retry"}) {
    if (Kiv::H(name) == result) return name;
  }
  return std::to_string(result);
}

}  // namespace


std::shared_ptr<UIDialogBase> UIDialogProvider::LoadedInfo::Dialog() const {
  // The weak pointer can still lock after the engine object was destroyed, as long as someone
  // holds a reference, so IsAlive is tested too.
  auto dialog = DialogUI.lock();
  return dialog && dialog->IsAlive() ? dialog : nullptr;
}

std::shared_ptr<UIDialogProvider::LoadedInfo> UIDialogProvider::Find(std::int64_t dialogNameHash) const {
  const auto it = loadedInfoMap_.find(dialogNameHash);
  return it == loadedInfoMap_.end() ? nullptr : it->second;
}

std::shared_ptr<UILayer> UIDialogProvider::RequireLayer() const {
  auto layer = uiLayer_.lock();
  if (!layer) throw std::logic_error("UIDialogProvider has no UI layer");
  return layer;
}

plat::Task<> UIDialogProvider::InitializeServiceAsync(plat::CancellationToken cancelToken) {
  for (const auto& reference : dialogSettingsList_) {
    plat::Task<AddressableController::AssetHandle<UIDialogSettings>> load =
        AddressableController::LoadAssetAsync<UIDialogSettings>(reference.AssetGUID(), cancelToken);
    auto handle = co_await load;
    loadedSettingsList_.push_back(handle.Result());
    AddressableController::UnLoadAsset(handle.Untyped());
  }
}

plat::Task<> UIDialogProvider::OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) {
  plat::Task<> subscribe = ServiceLifetimeEventReceiveServiceMonoBehaviorBase::OnAllServiceInitializedAsync(cancelToken);
  co_await subscribe;
  // A snapshot of the list, so that the loop does not depend on it staying unchanged.
  const auto settingsList = loadedSettingsList_;
  for (const auto& settings : settingsList) {
    for (const UIDialogSettingsData& entry : settings->dialogSettingsDataList) {
      // isResident is inverted into isSetOnly: a resident entry passes false and is instantiated
      // now, any other passes true and is only registered.
      plat::Task<> create = CreateAsync(entry.dialogAssetRef.AssetGUID(), entry.name, !entry.isResident, cancelToken);
      co_await create;
    }
  }
}

plat::Task<std::shared_ptr<UIDialogBase>> UIDialogProvider::InstantiateAsync(std::string address,
                                                                             TemplateHandle& loadHandle,
                                                                             plat::CancellationToken cancelToken) {
  plat::Task<TemplateHandle> load = AddressableController::LoadAssetAsync<plat::GameObject>(address, cancelToken);
  // Written only after the load succeeded. The reference is used after a suspension, so the
  // caller's handle must live in its own coroutine frame or in a record that frame keeps alive.
  loadHandle = co_await load;
  std::shared_ptr<UIDialogBase> dialog;
  try {
    dialog = Kiv::InstantiatePrefab<UIDialogBase>(loadHandle.Result());
  } catch (...) {
    AddressableController::UnLoadAsset(loadHandle.Untyped());
    // Cleared so that the caller is not left with a handle that was already given back.
    loadHandle = {};
    throw;
  }
  if (auto scope = dialogInjectionLifetimeScope_.lock(); scope && scope->container()) {
    scope->container()->InjectGameObject(dialog->gameObject());
  }
  co_return dialog;
}

void UIDialogProvider::PlaceOnLayer(UIDialogBase& dialog) { RequireLayer()->AddLayer(Kiv::H(dialogUILayerName_), dialog); }

plat::Task<> UIDialogProvider::CreateAsync(std::string address, std::string dialogName, bool isSetOnly,
                                           plat::CancellationToken cancelToken) {
  // Held in the coroutine frame, this reference keeps the provider's members valid across each
  // co_await, even when the other owners let go.
  const auto keepAlive = SharedSelf();
  // Taken before dialogName is moved into the record. The key is the hash alone, so two different
  // names with the same hash would also count as a duplicate.
  const std::int64_t key = Kiv::H(dialogName);
  if (loadedInfoMap_.contains(key)) {
    throw std::invalid_argument("a dialog named \"" + dialogName + "\" is registered already");
  }
  auto info = std::make_shared<LoadedInfo>();
  info->Address = std::move(address);
  info->Name = std::move(dialogName);
  if (isSetOnly) {
    loadedInfoMap_.emplace(key, std::move(info));
    co_return;
  }
  (void)RequireLayer();
  // The layer was required just above, before the load, so that a missing layer fails while there
  // is still nothing to undo.
  TemplateHandle loadHandle;
  plat::Task<std::shared_ptr<UIDialogBase>> instantiate = InstantiateAsync(info->Address, loadHandle, cancelToken);
  std::shared_ptr<UIDialogBase> dialog = co_await instantiate;
  dialog->InitializeDialog();
  // Tested again because the map may have changed during the co_await. emplace leaves an existing
  // entry untouched, so without this test the new instance would belong to no entry.
  if (loadedInfoMap_.contains(key)) {
    // Registered by someone else while the template loaded: this instance is not kept.
    plat::Object::Destroy(&dialog->gameObject());
    AddressableController::UnLoadAsset(loadHandle.Untyped());
    throw std::invalid_argument("a dialog named \"" + info->Name + "\" is registered already");
  }
  info->IsResident = true;
  info->DialogUI = dialog;
  info->GameObjectRef = std::static_pointer_cast<plat::GameObject>(dialog->gameObject().WeakSelf().lock());
  info->LoadHandle = loadHandle;
  loadedInfoMap_.emplace(key, info);
  PlaceOnLayer(*dialog);
  dialog->gameObject().SetActive(false);
}

plat::Task<> UIDialogProvider::CreateAsync(std::shared_ptr<LoadedInfo> loadedInfo, plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  if (!loadedInfo || loadedInfo->IsResident) co_return;
  // Share a creation under way; start one only when none ended with an instance.
  while (true) {
    // Example: A creates while B and C wait. If A succeeds, both find the dialog here and return.
    // If A fails, the first to resume finds no creation and starts its own, and the other loops
    // round and waits for that one.
    if (loadedInfo->Dialog()) co_return;
    if (!loadedInfo->creation) break;
    // A copy of the pointer, because the record's own is reset when the creation ends or a page
    // ends, while the predicate must go on reading this same creation.
    auto creation = loadedInfo->creation;
    auto wait = plat::WaitUntil([creation] { return creation->done; }, plat::PlayerLoopTiming::Update, cancelToken);
    co_await wait;
    if (creation->stale) co_return;
  }
  auto creation = std::make_shared<LoadedInfo::Creation>();
  loadedInfo->creation = creation;
  // Runs on every way out, exceptions and cancellation included; otherwise the waiting calls would
  // poll a done flag that never turns true. On success the record is already filled by then.
  struct Finish {
    std::shared_ptr<LoadedInfo> info;
    std::shared_ptr<LoadedInfo::Creation> creation;
    ~Finish() {
      creation->done = true;
      // After a page end the record may already point to a newer creation, which an older one
      // finishing late must not clear.
      if (info->creation == creation) info->creation.reset();
    }
  } finish{loadedInfo, creation};

  TemplateHandle loadHandle;
  plat::Task<std::shared_ptr<UIDialogBase>> instantiate =
      InstantiateAsync(loadedInfo->Address, loadHandle, cancelToken);
  std::shared_ptr<UIDialogBase> dialog = co_await instantiate;
  dialog->InitializeDialog();
  // Compares record pointers instead of looking up the key, so an entry deleted and registered
  // again under the same name does not receive this instance.
  const bool stillRegistered = std::any_of(loadedInfoMap_.begin(), loadedInfoMap_.end(),
                                           [&](const auto& pair) { return pair.second == loadedInfo; });
  // The record has not been filled yet, so destroying the local instance and unloading the local
  // handle undoes everything.
  if (!stillRegistered || IsDisposed() || creation->stale) {
    plat::Object::Destroy(&dialog->gameObject());
    AddressableController::UnLoadAsset(loadHandle.Untyped());
    co_return;
  }
  loadedInfo->DialogUI = dialog;
  loadedInfo->GameObjectRef = std::static_pointer_cast<plat::GameObject>(dialog->gameObject().WeakSelf().lock());
  loadedInfo->LoadHandle = loadHandle;
  try {
    PlaceOnLayer(*dialog);
  } catch (...) {
    // PlaceOnLayer throws when the layer is gone. If the record kept the instance, later calls
    // would take it for a finished dialog although it is on no layer.
    Release(*loadedInfo);
    throw;
  }
  dialog->gameObject().SetActive(false);
}

plat::Task<> UIDialogProvider::OpenAsync(std::int64_t dialogNameHash, plat::CancellationToken cancelToken,
                                         std::optional<std::vector<std::string>>) {
  const auto keepAlive = SharedSelf();
  auto info = Find(dialogNameHash);
  if (!info) co_return;
  if (!info->Dialog()) {
    // Example: the count is 3 here and a page end during the creation makes it 4. The call then
    // stops, even if the next page has already created a new instance in the same record.
    const std::uint64_t releaseCount = info->releaseCount;
    plat::Task<> create = CreateAsync(info, cancelToken);
    co_await create;
    // A page ended meanwhile: the dialog was asked for by a page that is gone.
    if (info->releaseCount != releaseCount) co_return;
  }
  auto dialog = info->Dialog();
  if (!dialog) co_return;
  auto layer = RequireLayer();
  // Creation already put the dialog on the layer, so it is taken off and added again to come out
  // on top.
  layer->RemoveLayer(*dialog);
  layer->AddLayer(Kiv::H(dialogUILayerName_), *dialog);
  plat::Task<> open = dialog->OpenAsync(cancelToken);
  co_await open;
  // Reached only after the open animation, so the frame logged is the one where opening ended.
  plat::Debug::Log("dialog " + DialogLogName(*info) + " opened at frame " + std::to_string(plat::Time::frameCount()));
}

plat::Task<std::int64_t> UIDialogProvider::WaitCloseAsync(std::int64_t dialogNameHash,
                                                          plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  auto info = Find(dialogNameHash);
  if (!info) co_return UIDialogResult::Cancel;
  const std::uint64_t releaseCount = info->releaseCount;
  // Once an instance was seen, its disappearance is a release; before that the wait
  // keeps waiting for a creation still to come.
  bool sawInstance = static_cast<bool>(info->Dialog());
  bool released = false;
  // The predicate refers to locals of this coroutine, which stay valid because the frame is
  // suspended on this very wait.
  auto wait = plat::WaitUntil(
      [this, info, dialogNameHash, releaseCount, &released, &sawInstance] {
        // The count catches a release followed by a new creation between two polls, when an
        // instance is present again but is not the one waited for.
        if (Find(dialogNameHash) != info || info->releaseCount != releaseCount) {
          released = true;
          return true;
        }
        // An object destroyed without Release leaves the count unchanged, so a vanished instance
        // is detected here separately.
        auto dialog = info->Dialog();
        if (!dialog) {
          released = sawInstance;
          return sawInstance;
        }
        sawInstance = true;
        return dialog->IsClosed();
      },
      plat::PlayerLoopTiming::Update, cancelToken);
  co_await wait;
  const std::int64_t result = released ? UIDialogResult::Cancel : info->Dialog()->DialogResult();
  plat::Debug::Log("dialog " + DialogLogName(*info) + (released ? " released" : " closed") + " with " +
                   DialogResultName(result) + " at frame " + std::to_string(plat::Time::frameCount()));
  co_return result;
}

const UIDialogSettingsData* UIDialogProvider::GetDialogSettingsData(std::int64_t dialogNameHash) const {
  for (const auto& settings : loadedSettingsList_) {
    for (const auto& entry : settings->dialogSettingsDataList) {
      // The pointer returned leads into the settings object's own list, so it holds only while
      // that object and its list stay unchanged.
      if (Kiv::H(entry.name) == dialogNameHash) return &entry;
    }
  }
  return nullptr;
}

plat::Task<Handle> UIDialogProvider::CreateByHandleAsync(std::int64_t dialogNameHash,
                                                        plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  // Taken before the first suspension, so overlapping calls get different handles.
  const Handle handle = ++handleSeed_;
  const UIDialogSettingsData* entry = GetDialogSettingsData(dialogNameHash);
  if (!entry) co_return Handle{};
  auto info = std::make_shared<LoadedInfo>();
  info->handle = handle;
  info->Address = entry->dialogAssetRef.AssetGUID();
  info->Name = entry->name;
  info->IsResident = true;
  (void)RequireLayer();
  plat::Task<std::shared_ptr<UIDialogBase>> instantiate = InstantiateAsync(info->Address, info->LoadHandle, cancelToken);
  std::shared_ptr<UIDialogBase> dialog = co_await instantiate;
  info->DialogUI = dialog;
  info->GameObjectRef = std::static_pointer_cast<plat::GameObject>(dialog->gameObject().WeakSelf().lock());
  // Get and Delete find the dialog only from here on. OnLifeTimeEnd walks the map alone, so this
  // record stays until Delete or Dispose.
  loadedInfoList_.push_back(info);
  PlaceOnLayer(*dialog);
  dialog->gameObject().SetActive(false);
  co_return handle;
}

void UIDialogProvider::Release(LoadedInfo& info) {
  // Raised first, so that waits see the release even if a new instance follows. Each later step
  // tests what it uses and the fields are cleared at the end, so a repeated call only raises the
  // count.
  ++info.releaseCount;
  if (auto dialog = info.DialogUI.lock(); dialog && dialog->IsAlive()) {
    dialog->Dispose();
    // The layer is optional here, unlike in RequireLayer, so that a dialog can still be released
    // after the layer is gone.
    if (auto layer = uiLayer_.lock()) layer->RemoveLayer(*dialog);
  }
  if (auto object = info.GameObjectRef.lock(); object && object->IsAlive()) plat::Object::Destroy(object.get());
  if (info.LoadHandle.IsValid()) AddressableController::UnLoadAsset(info.LoadHandle.Untyped());
  info.DialogUI.reset();
  info.GameObjectRef.reset();
  info.LoadHandle = {};
}

void UIDialogProvider::Delete(std::int64_t dialogNameHash) {
  const auto it = loadedInfoMap_.find(dialogNameHash);
  if (it == loadedInfoMap_.end()) return;
  auto info = it->second;
  auto object = info->GameObjectRef.lock();
  if (!info->Dialog() || !object || !object->IsAlive()) return;
  if (plat::Scene* scene = object->scene(); !scene || !scene->isLoaded()) return;
  Release(*info);
  // Erased by key, so nothing depends on the iterator staying valid through Release.
  loadedInfoMap_.erase(dialogNameHash);
}

void UIDialogProvider::Delete(Handle handle) {
  const auto it = std::find_if(loadedInfoList_.begin(), loadedInfoList_.end(),
                               [handle](const auto& info) { return info->handle == handle; });
  if (it == loadedInfoList_.end()) return;
  // Copied before the erase, which invalidates the iterator and could otherwise drop the last
  // reference to the record.
  auto info = *it;
  loadedInfoList_.erase(it);
  Release(*info);
}

void UIDialogProvider::OnLifeTimeEnd(const CommonParameter& ep) {
  if (ep.Id != LifeTime::Page) return;
  for (auto& [key, info] : loadedInfoMap_) {
    if (info->IsResident) continue;
    if (info->creation && !info->creation->done) {
      // Left to finish and discard itself; a use on the next page starts anew.
      info->creation->stale = true;
      // The running coroutine and its waiters hold their own pointers, so the creation outlives
      // this reset. The count is raised by hand because Release is not called for a record without
      // an instance.
      info->creation.reset();
      ++info->releaseCount;
    }
    if (info->Dialog()) Release(*info);
  }
}

void UIDialogProvider::Dispose() {
  // The keys are collected first because Delete erases from the map, which would break a loop over
  // it.
  std::vector<std::int64_t> keys;
  keys.reserve(loadedInfoMap_.size());
  for (const auto& [key, info] : loadedInfoMap_) keys.push_back(key);
  for (const std::int64_t key : keys) Delete(key);
  // Drops the entries Delete left in place. A shared creation still running then no longer finds
  // its record and discards its instance.
  loadedInfoMap_.clear();
  // A copy, since each Delete removes an element from loadedInfoList_.
  const auto handles = loadedInfoList_;
  for (const auto& info : handles) Delete(info->handle);
  ServiceLifetimeEventReceiveServiceMonoBehaviorBase::Dispose();
}

}  // namespace kiv
