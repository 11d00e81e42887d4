#pragma once
// UIDialogProvider: the service that owns every dialog. It loads the dialog settings
// assets named in its own settings and knows each dialog by Kiv::H of its name.
// Resident dialogs are created when the service starts and kept for the whole run;
// the others are only registered, created from their template on first use and
// released at every page end (their registration stays). Each dialog is instantiated
// from its template, injected from the scope the UI facade handed over, put under the
// dialog layer and left inactive. OpenAsync moves a dialog to the top of the layer and
// plays its open; WaitCloseAsync polls once per frame, in the frame-update phase, until
// the dialog has closed and answers its result.
//
// Beyond the plain rules: overlapping first uses of one dialog share one creation (one
// instance, one template load), and a wait whose dialog is released (page end, Delete,
// Dispose, or its object destroyed) answers UIDialogResult::Cancel. A creation still
// running when a page ends is stale: its instance is discarded when it arrives, the
// uses that waited for it get nothing and the waits answer Cancel, so a dialog asked
// for by one page never opens on the next. Dialogs made by handle are released by
// Dispose too. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceLifetimeEventReceiveServiceMonoBehaviorBase.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/dialog/UIDialogBase.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/dialog/UIDialogSettings.h"
#include "framework/ui/layer/UILayer.h"
#include "platform/assets/AssetReference.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/GameObject.h"

namespace kiv {

class UIDialogProvider : public ServiceLifetimeEventReceiveServiceMonoBehaviorBase {
 public:
  using TemplateHandle = AddressableController::AssetHandle<plat::GameObject>;

  /// One registered or created dialog.
  struct LoadedInfo {
    /// The handle of a dialog made by handle; invalid for dialogs keyed by name.
    Handle handle;
    /// The template's address (the entry's asset id).
    std::string Address;
    /// The dialog's name (dialogs keyed by name).
    std::string Name;
    /// The instance; empty while only registered or once released.
    std::weak_ptr<UIDialogBase> DialogUI;
    /// The template's load handle, released with the instance.
    TemplateHandle LoadHandle;
    /// The instance's object.
    std::weak_ptr<plat::GameObject> GameObjectRef;
    /// Created eagerly and kept across page ends (resident entries, dialogs by handle).
    bool IsResident = false;

    /// The live instance, or null.
    [[nodiscard]] std::shared_ptr<UIDialogBase> Dialog() const;

   private:
    friend class UIDialogProvider;
    struct Creation {
      bool done = false;
      /// A page ended while it ran: its instance is discarded when it arrives.
      bool stale = false;
    };
    /// The creation under way, shared by overlapping first uses.
    std::shared_ptr<Creation> creation;
    /// Counts the releases of the instance, so that waits notice one.
    std::uint64_t releaseCount = 0;
  };

  // --- editor data ----------------------------------------------------------------------------
  /// The dialog settings assets to load at start, in order.
  [[nodiscard]] std::vector<plat::AssetReferenceT<UIDialogSettings>>& DialogSettingsList() noexcept {
    return dialogSettingsList_;
  }
  /// The name of the UI layer that takes every dialog (its Kiv::H is the layer id).
  void SetDialogUILayerName(std::string name) { dialogUILayerName_ = std::move(name); }
  [[nodiscard]] const std::string& DialogUILayerName() const noexcept { return dialogUILayerName_; }
  /// The UI layer service (set by the composition); creating a dialog without it fails.
  void SetUILayer(const std::shared_ptr<UILayer>& layer) { uiLayer_ = layer; }
  /// The scope whose container injects every dialog made from now on.
  void SetDialogInjectionLifeTimeScope(const std::shared_ptr<plat::di::LifetimeScope>& scope) {
    dialogInjectionLifetimeScope_ = scope;
  }

  // --- start --------------------------------------------------------------------------------------
  /// Loads the settings assets one after another, keeping each settings object and
  /// releasing its load handle at once. A failed load fails the task.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) override;
  /// Subscribes to lifetime ends, then registers every listed dialog in order, creating
  /// the resident ones one at a time. A failure (a template that does not load or has
  /// no dialog, a name listed twice) fails the task at that entry.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;

  // --- registration and creation -----------------------------------------------------------------------
  /// Registers a dialog under Kiv::H(dialogName) and, unless `isSetOnly`, creates it
  /// (resident). A name registered already fails with std::invalid_argument before
  /// anything loads.
  plat::Task<> CreateAsync(std::string address, std::string dialogName, bool isSetOnly,
                           plat::CancellationToken cancelToken);
  /// Creates the instance of a registered non-resident entry that has none; nothing
  /// for resident entries or when an instance exists. A creation already under way is
  /// shared: this call waits for it (polled once per frame, cancelled by the token) and
  /// starts its own only when that one ended without an instance. When the entry is
  /// deleted meanwhile, the new instance is destroyed again.
  plat::Task<> CreateAsync(std::shared_ptr<LoadedInfo> loadedInfo, plat::CancellationToken cancelToken);
  /// The dialog of that name as T, created first when it has no instance; null for a
  /// name not registered or a dialog that is not a T. Creation failures fail the task.
  template <class T = UIDialogBase>
  plat::Task<std::shared_ptr<T>> GetAsync(std::int64_t dialogNameHash, plat::CancellationToken cancelToken) {
    auto info = Find(dialogNameHash);
    if (!info) co_return nullptr;
    if (!info->Dialog()) {
      const std::uint64_t releaseCount = info->releaseCount;
      plat::Task<> create = CreateAsync(info, cancelToken);
      co_await create;
      // A page ended meanwhile: whatever exists now belongs to the next page.
      if (info->releaseCount != releaseCount) co_return nullptr;
    }
    co_return std::dynamic_pointer_cast<T>(info->Dialog());
  }

  // --- showing ----------------------------------------------------------------------------------------
  /// Nothing for a name not registered. Creates the dialog when it has no instance,
  /// moves it to the top of the dialog layer and awaits its OpenAsync. `replaceArray`
  /// is not used: texts reach the dialog through its view model.
  plat::Task<> OpenAsync(std::int64_t dialogNameHash, plat::CancellationToken cancelToken,
                         std::optional<std::vector<std::string>> replaceArray = std::nullopt);
  /// UIDialogResult::Cancel at once for a name not registered. Otherwise waits, testing
  /// once per frame, until the entry's instance has closed, and answers its result;
  /// answers Cancel when the instance is released or the entry deleted meanwhile. The
  /// token cancels the wait (OperationCanceledException).
  plat::Task<std::int64_t> WaitCloseAsync(std::int64_t dialogNameHash, plat::CancellationToken cancelToken);

  /// The first settings entry, over the loaded settings in order, whose name hashes to
  /// `dialogNameHash`; null when none does.
  [[nodiscard]] const UIDialogSettingsData* GetDialogSettingsData(std::int64_t dialogNameHash) const;

  // --- dialogs by handle ------------------------------------------------------------------------------
  /// Creates one more instance of the settings entry under the next handle (taken
  /// before anything loads), on the layer and inactive, without InitializeDialog. The
  /// invalid handle for a name no entry has (the handle number is used up).
  template <class T = UIDialogBase>
  plat::Task<Handle> CreateAsync(std::int64_t dialogNameHash, plat::CancellationToken cancelToken) {
    return CreateByHandleAsync(dialogNameHash, std::move(cancelToken));
  }
  /// The instance of the handle entry as T, or null.
  template <class T = UIDialogBase>
  [[nodiscard]] std::shared_ptr<T> Get(Handle handle) const {
    for (const auto& info : loadedInfoList_) {
      if (info->handle == handle) return std::dynamic_pointer_cast<T>(info->Dialog());
    }
    return nullptr;
  }

  // --- release ---------------------------------------------------------------------------------------
  using ServiceMonoBehaviourBase::Delete;
  /// For a registered entry whose instance lives in a loaded scene: disposes, detaches
  /// and destroys the dialog, releases its template and forgets the entry. Otherwise
  /// nothing (an entry without an instance stays registered).
  void Delete(std::int64_t dialogNameHash);
  /// Detaches and destroys the dialog of the handle entry, releases its template and
  /// forgets the entry; nothing for an unknown handle.
  void Delete(Handle handle);
  /// At the end of the page lifetime, releases the instance of every non-resident
  /// entry (disposed, detached, destroyed, template released); the entries stay
  /// registered. Other lifetime ends are ignored.
  void OnLifeTimeEnd(const CommonParameter& ep) override;
  /// Deletes every named dialog and every dialog made by handle, forgets all entries,
  /// then the base disposal.
  void Dispose() override;

  // --- inspection -------------------------------------------------------------------------------------
  [[nodiscard]] const std::vector<std::shared_ptr<UIDialogSettings>>& LoadedSettingsList() const noexcept {
    return loadedSettingsList_;
  }
  /// The named entries.
  [[nodiscard]] const std::unordered_map<std::int64_t, std::shared_ptr<LoadedInfo>>& LoadedInfoMap() const noexcept {
    return loadedInfoMap_;
  }
  /// The entries made by handle, in creation order.
  [[nodiscard]] const std::vector<std::shared_ptr<LoadedInfo>>& LoadedInfoList() const noexcept {
    return loadedInfoList_;
  }

 private:
  [[nodiscard]] std::shared_ptr<LoadedInfo> Find(std::int64_t dialogNameHash) const;
  /// Loads the template, instantiates and injects the dialog; the template is given
  /// back when that fails.
  plat::Task<std::shared_ptr<UIDialogBase>> InstantiateAsync(std::string address, TemplateHandle& loadHandle,
                                                             plat::CancellationToken cancelToken);
  /// Puts the dialog on top of the dialog layer.
  void PlaceOnLayer(UIDialogBase& dialog);
  /// Disposes, detaches and destroys the instance, releases the template and clears
  /// the instance fields.
  void Release(LoadedInfo& info);
  [[nodiscard]] std::shared_ptr<UILayer> RequireLayer() const;
  plat::Task<Handle> CreateByHandleAsync(std::int64_t dialogNameHash, plat::CancellationToken cancelToken);

  std::vector<plat::AssetReferenceT<UIDialogSettings>> dialogSettingsList_;
  std::string dialogUILayerName_;
  std::vector<std::shared_ptr<UIDialogSettings>> loadedSettingsList_;
  std::unordered_map<std::int64_t, std::shared_ptr<LoadedInfo>> loadedInfoMap_;
  std::vector<std::shared_ptr<LoadedInfo>> loadedInfoList_;
  Handle handleSeed_;
  std::weak_ptr<UILayer> uiLayer_;
  std::weak_ptr<plat::di::LifetimeScope> dialogInjectionLifetimeScope_;
};

}  // namespace kiv
