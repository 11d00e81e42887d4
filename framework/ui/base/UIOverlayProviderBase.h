#pragma once
// UIOverlayProviderBase: what the providers of the UIs above the pages share. Settings
// assets list each UI by name and template reference; the provider loads them when it
// starts, creates the listed UIs (all at once, split into framework and game UIs) under
// Kiv::H of their names, or one more instance at a time under a fresh Handle. Every UI
// is instantiated from its template, injected from the scope the UI facade handed
// over, put under the provider's named UI layer and left hidden. Deleting a UI
// detaches it, destroys its object and releases its template.
//
// A member supplies `Traits` with:
//   using Settings = ...;  using Entry = ...;  using UI = ...;   // UI derives UIBase
//   static const std::vector<Entry>& Entries(const Settings&);
//   static const std::string& Name(const Entry&);
//   static const plat::AssetReference& AssetRef(const Entry&);
//   static bool IsFrameworkUI(const Entry&);
// and overrides the hooks (which entries are listed, the layer error code, the
// initialisation and hiding steps of a named create). Main thread only.

#include <algorithm>
#include <stdexcept>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/core/util/Handle.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/service/ServiceBase.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/layer/UILayer.h"
#include "platform/assets/AssetReference.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/WhenAll.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

namespace kiv {

template <class Traits>
class UIOverlayProviderBase : public ServiceMonoBehaviourBase {
 public:
  using Settings = typename Traits::Settings;
  using Entry = typename Traits::Entry;
  using UI = typename Traits::UI;
  using TemplateHandle = AddressableController::AssetHandle<plat::GameObject>;

  /// One created UI.
  struct LoadedInfo {
    /// Invalid except for entries created by handle.
    Handle handle;
    /// The template's address (the entry's asset GUID).
    std::string Address;
    /// The UI; null once destroyed.
    std::weak_ptr<UI> ui;
    /// The template's load handle, released when the UI is deleted.
    TemplateHandle LoadHandle;
    /// The UI's object.
    std::weak_ptr<plat::GameObject> SceneObjectRef;
  };

  // --- editor data ----------------------------------------------------------------------------
  /// The settings assets to load at start (their keys), in order.
  [[nodiscard]] std::vector<plat::AssetReferenceT<Settings>>& SettingsList() noexcept { return settingsList_; }
  /// The name of the UI layer that takes the UIs.
  void SetUILayerName(std::string name) { uiLayerName_ = std::move(name); }
  [[nodiscard]] const std::string& UILayerName() const noexcept { return uiLayerName_; }
  /// The UI layer service (filled by the container); may be absent.
  void SetUILayer(const std::shared_ptr<UILayer>& layer) { uiLayer_ = layer; }
  /// The UI layer service, or null when none was given or it is gone.
  [[nodiscard]] std::shared_ptr<UILayer> GetUILayer() const noexcept { return uiLayer_.lock(); }
  /// The scope whose container injects every UI made from now on.
  void SetInjectionLifeTimeScope(const std::shared_ptr<plat::di::LifetimeScope>& scope) { injectionScope_ = scope; }

  // --- start ----------------------------------------------------------------------------------------
  /// Loads the settings assets one after another, keeping each settings object and
  /// releasing its handle at once. A failed load fails the task; earlier ones stay.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) override {
    for (const auto& reference : settingsList_) {
      plat::Task<AddressableController::AssetHandle<Settings>> load =
          AddressableController::LoadAssetAsync<Settings>(reference.AssetGUID(), token);
      auto handle = co_await load;
      loadedSettingsList_.push_back(handle.Result());
      AddressableController::UnLoadAsset(handle.Untyped());
    }
  }
  /// Creates the framework's own listed UIs.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken token) override {
    plat::Task<> load = LoadSettingsUIAsync(true, std::move(token));
    co_await load;
  }

  /// Creates, all at once, every listed UI whose framework flag is `isFrameworkUI`.
  /// Without a UI layer the member's layer error is reported and nothing is created.
  plat::Task<> LoadSettingsUIAsync(bool isFrameworkUI, plat::CancellationToken token) {
    if (!uiLayer_.lock()) ReportLayerMissing();
    std::vector<plat::Task<>> tasks;
    for (const auto& settings : loadedSettingsList_) {
      for (const auto& entry : Traits::Entries(*settings)) {
        if (Traits::IsFrameworkUI(entry) != isFrameworkUI || !IsListed(entry)) continue;
        tasks.push_back(CreateAsync(Traits::AssetRef(entry).AssetGUID(), Traits::Name(entry), token));
      }
    }
    if (tasks.empty()) co_return;
    plat::Task<> all = plat::WhenAll(std::move(tasks));
    co_await all;
  }

  /// Creates one named UI from the template at `address` and registers it under
  /// Kiv::H(name). A name registered or being created already fails with
  /// std::invalid_argument before anything loads (a member that skips loaded names
  /// finishes at once instead); without a UI layer the layer error is reported before
  /// anything loads. A failing initialisation destroys the copy and gives the template
  /// back.
  plat::Task<> CreateAsync(std::string address, std::string name, plat::CancellationToken token) {
    const auto keepAlive = SharedSelf();
    const std::int64_t key = Kiv::H(name);
    const bool isTaken = loadedInfoMap_.contains(key) || creatingNames_.contains(key);
    if (isTaken && SkipsLoadedName()) co_return;
    if (isTaken) throw std::invalid_argument("an UI named \"" + name + "\" is registered already");
    if (!uiLayer_.lock()) ReportLayerMissing();
    creatingNames_.insert(key);
    struct Finish {
      std::unordered_set<std::int64_t>& names;
      std::int64_t key;
      ~Finish() { names.erase(key); }
    } finish{creatingNames_, key};
    plat::Task<TemplateHandle> load = AddressableController::LoadAssetAsync<plat::GameObject>(address, token);
    TemplateHandle loadHandle = co_await load;
    std::shared_ptr<UI> ui = Instantiate(loadHandle);
    NameUI(*ui, name);
    try {
      plat::Task<> initialize = InitializeUIAsync(*ui, token);
      co_await initialize;
    } catch (...) {
      if (auto object = ObjectOf(*ui).lock(); object && object->IsAlive()) plat::Object::Destroy(object.get());
      AddressableController::UnLoadAsset(loadHandle.Untyped());
      throw;
    }
    LoadedInfo info;
    info.Address = std::move(address);
    info.ui = ui;
    info.LoadHandle = loadHandle;
    info.SceneObjectRef = ObjectOf(*ui);
    loadedInfoMap_.emplace(key, std::move(info));
    uiLayer_.lock()->AddLayer(Kiv::H(uiLayerName_), *ui);
    plat::Task<> hide = HideCreatedAsync(*ui, token);
    co_await hide;
  }

  /// The first entry, over the loaded settings in order, whose name hashes to
  /// `nameHash`; null when none does.
  [[nodiscard]] const Entry* GetSettingsData(std::int64_t nameHash) const {
    for (const auto& settings : loadedSettingsList_) {
      for (const auto& entry : Traits::Entries(*settings)) {
        if (Kiv::H(Traits::Name(entry)) == nameHash) return &entry;
      }
    }
    return nullptr;
  }

  /// Creates a new instance of the entry `nameHash` under a fresh handle (each call a
  /// new one), on the layer and inactive; no initialisation hook runs. For a name no
  /// entry has: the invalid handle, the handle number still used up.
  template <class T = UI>
  plat::Task<Handle> CreateAsync(std::int64_t nameHash, plat::CancellationToken token) {
    const Handle handle = ++handleSeed_;
    const Entry* entry = GetSettingsData(nameHash);
    if (!entry) co_return Handle{};
    std::string address = Traits::AssetRef(*entry).AssetGUID();
    plat::Task<TemplateHandle> load = AddressableController::LoadAssetAsync<plat::GameObject>(address, token);
    TemplateHandle loadHandle = co_await load;
    std::shared_ptr<UI> ui = Instantiate(loadHandle);
    if (auto layer = uiLayer_.lock()) layer->AddLayer(Kiv::H(uiLayerName_), *ui);
    ui->gameObject().SetActive(false);
    LoadedInfo info;
    info.handle = handle;
    info.Address = std::move(address);
    info.ui = ui;
    info.LoadHandle = loadHandle;
    info.SceneObjectRef = ObjectOf(*ui);
    loadedInfoList_.push_back(std::move(info));
    co_return handle;
  }

  /// The UI of the first handle entry with `handle`, as T; null when none or not a T.
  template <class T = UI>
  [[nodiscard]] std::shared_ptr<T> Get(Handle handle) const {
    for (const auto& info : loadedInfoList_) {
      if (info.handle == handle) return std::dynamic_pointer_cast<T>(info.ui.lock());
    }
    return nullptr;
  }

  using ServiceMonoBehaviourBase::Delete;
  /// Deletes a named UI: nothing when the name is not registered, its UI is gone or
  /// its object is in no loaded scene; else disposes, detaches and destroys it,
  /// releases its template and forgets it.
  void Delete(std::int64_t nameHash) {
    const auto it = loadedInfoMap_.find(nameHash);
    if (it == loadedInfoMap_.end()) return;
    auto ui = it->second.ui.lock();
    auto object = it->second.SceneObjectRef.lock();
    if (!ui || !ui->IsAlive() || !object || !object->IsAlive()) return;
    if (plat::Scene* scene = object->scene(); !scene || !scene->isLoaded()) return;
    ui->Dispose();
    if (auto layer = uiLayer_.lock()) layer->RemoveLayer(*ui);
    plat::Object::Destroy(object.get());
    AddressableController::UnLoadAsset(it->second.LoadHandle.Untyped());
    loadedInfoMap_.erase(it);
  }
  /// Deletes the first handle entry with `handle`: detaches and destroys its UI,
  /// releases its template and forgets it; nothing when none has it.
  void Delete(Handle handle) {
    const auto it = std::find_if(loadedInfoList_.begin(), loadedInfoList_.end(),
                                 [handle](const LoadedInfo& info) { return info.handle == handle; });
    if (it == loadedInfoList_.end()) return;
    if (auto ui = it->ui.lock(); ui && ui->IsAlive()) {
      if (auto layer = uiLayer_.lock()) layer->RemoveLayer(*ui);
    }
    if (auto object = it->SceneObjectRef.lock(); object && object->IsAlive()) plat::Object::Destroy(object.get());
    AddressableController::UnLoadAsset(it->LoadHandle.Untyped());
    loadedInfoList_.erase(it);
  }

  /// Deletes every named UI (a snapshot of the names); handle entries stay. Then the
  /// base disposal.
  void Dispose() override {
    std::vector<std::int64_t> keys;
    keys.reserve(loadedInfoMap_.size());
    for (const auto& [key, info] : loadedInfoMap_) keys.push_back(key);
    for (const std::int64_t key : keys) Delete(key);
    ServiceMonoBehaviourBase::Dispose();
  }

  /// The loaded settings, in load order.
  [[nodiscard]] const std::vector<std::shared_ptr<Settings>>& LoadedSettingsList() const noexcept {
    return loadedSettingsList_;
  }
  /// The named entries.
  [[nodiscard]] const std::unordered_map<std::int64_t, LoadedInfo>& LoadedInfoMap() const noexcept {
    return loadedInfoMap_;
  }
  /// The entries made by handle, in creation order.
  [[nodiscard]] const std::vector<LoadedInfo>& LoadedInfoList() const noexcept { return loadedInfoList_; }

 protected:
  /// The system name of the member's errors (its class name).
  [[nodiscard]] virtual std::string ProviderName() const = 0;
  /// The error code reported by LoadSettingsUIAsync without a UI layer.
  [[nodiscard]] virtual std::string_view LayerMissingErrorCode() const = 0;
  /// Whether LoadSettingsUIAsync creates the entry (its framework flag already matched).
  [[nodiscard]] virtual bool IsListed(const Entry&) const { return true; }
  /// Whether the named create finishes at once for a name already registered.
  [[nodiscard]] virtual bool SkipsLoadedName() const { return false; }
  /// The named create's initialisation step, before the UI is registered.
  virtual plat::Task<> InitializeUIAsync(UI&, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
  /// Tells a UI just made the name it is registered under (before its initialisation).
  virtual void NameUI(UI&, const std::string&) {}
  /// The named create's last step, leaving the UI hidden; the base hides it.
  virtual plat::Task<> HideCreatedAsync(UI& ui, plat::CancellationToken) {
    ui.Hide();
    return plat::Task<>::CompletedTask();
  }

  /// The named entry's UI, or null when the name is not registered or its UI is gone.
  [[nodiscard]] std::shared_ptr<UI> FindNamed(std::int64_t nameHash) const {
    const auto it = loadedInfoMap_.find(nameHash);
    return it == loadedInfoMap_.end() ? nullptr : it->second.ui.lock();
  }

 private:
  /// A failure gives the template back (and destroys the copy), since nothing
  /// registers it.
  [[nodiscard]] std::shared_ptr<UI> Instantiate(const TemplateHandle& loadHandle) {
    std::shared_ptr<UI> ui;
    try {
      ui = Kiv::InstantiatePrefab<UI>(loadHandle.Result());
      if (auto scope = injectionScope_.lock(); scope && scope->container()) {
        scope->container()->InjectGameObject(ui->gameObject());
      }
    } catch (...) {
      if (ui) {
        if (auto object = ObjectOf(*ui).lock(); object && object->IsAlive()) plat::Object::Destroy(object.get());
      }
      AddressableController::UnLoadAsset(loadHandle.Untyped());
      throw;
    }
    return ui;
  }
  [[noreturn]] void ReportLayerMissing() const {
    KivEvent::OnError(std::string(LayerMissingErrorCode()), ProviderName(), "", "_uiLayer instance not found.", true,
                      plat::CurrentStackTrace());
  }
  [[nodiscard]] static std::weak_ptr<plat::GameObject> ObjectOf(UI& ui) {
    return std::static_pointer_cast<plat::GameObject>(ui.gameObject().WeakSelf().lock());
  }

  std::vector<plat::AssetReferenceT<Settings>> settingsList_;
  std::vector<std::shared_ptr<Settings>> loadedSettingsList_;
  std::string uiLayerName_;
  std::weak_ptr<UILayer> uiLayer_;
  std::weak_ptr<plat::di::LifetimeScope> injectionScope_;
  std::unordered_map<std::int64_t, LoadedInfo> loadedInfoMap_;
  std::unordered_set<std::int64_t> creatingNames_;
  Handle handleSeed_;
  std::vector<LoadedInfo> loadedInfoList_;
};

}  // namespace kiv
