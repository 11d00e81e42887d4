#pragma once
// UINotificationProvider: the provider of the notification banners (the overlay-provider
// pattern). Every listed banner is created at start (framework banners) or by the game
// (game banners) under Kiv::H of its name, initialised, put on the notification layer
// and left inactive; OpenAsync and CloseAsync show and hide a banner by name. Without a
// UI layer, LoadSettingsUIAsync creates nothing and reports nothing (an open of such a
// banner then reports "F0020"). Banners live until they are deleted or the provider is
// disposed; no lifetime end touches them. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/notification/UINotificationBase.h"
#include "framework/ui/notification/UINotificationSettings.h"
#include "framework/ui/base/UIOverlayProviderBase.h"

namespace kiv {

/// How the overlay-provider pattern reads the notification settings.
struct UINotificationProviderTraits {
  using Settings = UINotificationSettings;
  using Entry = UINotificationSettingsData;
  using UI = UINotificationBase;
  [[nodiscard]] static const std::vector<Entry>& Entries(const Settings& s) { return s.notificationSettingsDataList; }
  [[nodiscard]] static const std::string& Name(const Entry& e) { return e.name; }
  [[nodiscard]] static const plat::AssetReference& AssetRef(const Entry& e) { return e.notificationAssetRef; }
  [[nodiscard]] static bool IsFrameworkUI(const Entry& e) { return e.isFrameworkUI; }
};

class UINotificationProvider : public UIOverlayProviderBase<UINotificationProviderTraits> {
 public:
  /// Creates the framework's own banners.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken token) override;
  /// Creates, all at once, every listed banner of that kind; at once, creating
  /// nothing, without a UI layer.
  plat::Task<> LoadSettingsUIAsync(bool isFrameworkUI, plat::CancellationToken token);

  /// Opens the named banner with `text` (see UINotificationBase::OpenAsync); an
  /// unregistered name reports "F0020" through KivEvent::OnError.
  plat::Task<> OpenAsync(std::int64_t notificationNameHash, std::string text, plat::CancellationToken token);
  /// Closes the named banner (hidden, animator left on); an unregistered name reports
  /// "F0024" through KivEvent::OnError.
  plat::Task<> CloseAsync(std::int64_t notificationNameHash, plat::CancellationToken token);
  /// The named banner, or null (no error).
  [[nodiscard]] std::shared_ptr<UINotificationBase> Get(std::int64_t notificationNameHash) const;
  /// The UI of a handle entry as T (see the pattern).
  template <class T = UINotificationBase>
  [[nodiscard]] std::shared_ptr<T> Get(Handle handle) const {
    return UIOverlayProviderBase::Get<T>(handle);
  }
  /// The first listed entry named by the hash, or null.
  [[nodiscard]] const UINotificationSettingsData* GetNotificationSettingsData(std::int64_t notificationNameHash) const {
    return GetSettingsData(notificationNameHash);
  }
  /// The settings assets to load at start.
  [[nodiscard]] std::vector<plat::AssetReferenceT<UINotificationSettings>>& NotificationSettingsList() noexcept {
    return SettingsList();
  }
  /// Stores the scope that injects the banners made from now on.
  void SetNotificationInjectionLifeTimeScope(const std::shared_ptr<plat::di::LifetimeScope>& scope) {
    SetInjectionLifeTimeScope(scope);
  }

 protected:
  [[nodiscard]] std::string ProviderName() const override { return "UINotificationProvider"; }
  /// Reported by a named create made directly without a layer: the banner could never be
  /// opened, which is what this code says.
  [[nodiscard]] std::string_view LayerMissingErrorCode() const override { return "F0020"; }
  /// InitializeNotificationAsync.
  plat::Task<> InitializeUIAsync(UINotificationBase& ui, plat::CancellationToken token) override;
  /// The object deactivated, then the banner's close (at once, as it is inactive).
  plat::Task<> HideCreatedAsync(UINotificationBase& ui, plat::CancellationToken token) override;
};

}  // namespace kiv
